/*
 * Fills the summary in two ways: messages add kills and gold as they arrive, while deaths and
 * victories are found by looking at the game state and comparing it with the previous look.
 * BeforeFrame takes that look through Observe, then readies the head-hit watch for the coming
 * frame.
 */
#include "app/autopilot/RunTally.h"

#include <string>

#include "game/Battle/BattleMgr.h"
#include "game/Framework/Send.h"
#include "game/UI/GameVictoryWindow.h"
#include "game/UI/WindowMgr.h"

namespace hexapp {

using hexgame::BroadcastCallBack;
using hexgame::Send;
using hexgame::SendType;

RunTally::RunTally() {
    Send::RegisterMsg(SendType::DestoryEnemy, BroadcastCallBack{this, &RunTally::OnKill});
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack{this, &RunTally::OnGold});
}

RunTally::~RunTally() {
    Send::UnregisterMsg(SendType::DestoryEnemy, BroadcastCallBack{this, &RunTally::OnKill});
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack{this, &RunTally::OnGold});
}

void RunTally::BeforeFrame() {
    ++summary_.frames;
    Observe();
    hits_.BeforeFrame();
}

void RunTally::Observe() {
    const bool gameOver = hexgame::BattleMgr::Instance().State() == hexgame::BattleState::GameOver;
    // Only the change into GameOver counts, so a battle that stays there for 100 frames adds one
    // death and one cause.
    if (gameOver && !wasGameOver_) {
        ++summary_.deaths;
        summary_.deathCauses.emplace_back(HeadHitWatch::Name(hits_.lastCause()));
    }
    wasGameOver_ = gameOver;
    const bool victoryShown = hexgame::WindowMgr::Instance().IsOpen<hexgame::GameVictoryWindow>();
    if (victoryShown && !victoryWasShown_) ++summary_.levelsWon;
    victoryWasShown_ = victoryShown;
}

void RunTally::OnKill(const hexgame::MsgPayload& /*payload*/) {
    ++summary_.kills;
}

// GoldChange carries [new - old, new].
void RunTally::OnGold(const hexgame::MsgPayload& payload) {
    const std::int32_t change = payload.Get<std::int32_t>(0);
    // Changes of +50, -30 and +10 add 60.
    if (change > 0) summary_.goldEarned += change;
}

}  // namespace hexapp
