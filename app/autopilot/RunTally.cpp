/*
 * Gathers the run's figures in two ways. Handlers add up kills, gold and cards as the messages
 * come, while Observe looks at the battle state and the open windows and counts a change only when
 * it differs from the last look. BeforeFrame does that look before each frame, so it sees what the
 * previous frame left.
 */
#include "app/autopilot/RunTally.h"

#include <string>

#include "engine/loop/Time.h"
#include "game/Battle/BattleMgr.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Cards/CardShopItemView.h"
#include "game/Cards/CardWindow.h"
#include "game/Cards/StoreVictoryWindow.h"
#include "game/Framework/EnumText.h"
#include "game/Framework/RefCard.h"
#include "game/Framework/Send.h"
#include "game/UI/GameVictoryWindow.h"
#include "game/UI/WindowMgr.h"

namespace hexapp {

using hexgame::Send;

namespace {

template <class Window>
bool IsOpen() {
    return hexgame::WindowMgr::Instance().IsOpen<Window>();
}

// The shop's asking prices, in the shop's order.
std::vector<std::int32_t> ShopPrices() {
    std::vector<std::int32_t> prices;
    // Uses the window without a check, so call this only while the shop is open. Items without a
    // card are left out, and the list can be shorter than the shop's.
    for (const auto& item : hexgame::StoreVictoryWindow::Instance()->itemProxyList) {
        if (item && item->refCard) prices.push_back(item->refCard->Price);
    }
    return prices;
}

}  // namespace

RunTally::RunTally(std::ostream* playLog) : log_(playLog) {
    Send::On(*this, &RunTally::OnKill);
    Send::On(*this, &RunTally::OnGold);
    // Cards matter only to the log, so the destructor unregisters this handler under the same
    // condition.
    if (log_.enabled()) Send::On(*this, &RunTally::OnCard);
}

RunTally::~RunTally() {
    Send::Off(*this, &RunTally::OnKill);
    Send::Off(*this, &RunTally::OnGold);
    if (log_.enabled()) Send::Off(*this, &RunTally::OnCard);
}

void RunTally::BeforeFrame() {
    ++summary_.frames;
    Observe();
    hits_.BeforeFrame();
}

// A second call without a frame in between counts nothing twice, because the flags remember what
// was seen.
void RunTally::Observe() {
    const double now = hex::Time::timeAsDouble();
    const hexgame::BattleMgr& battle = hexgame::BattleMgr::Instance();
    const bool gameOver = battle.State() == hexgame::BattleState::GameOver;
    const bool victoryShown = IsOpen<hexgame::GameVictoryWindow>();
    // A defeat that stays on screen for 300 frames is one death. Leaving GameOver clears the flag,
    // so a death after a revive counts again.
    if (gameOver && !wasGameOver_) {
        ++summary_.deaths;
        summary_.deathCauses.emplace_back(HeadHitWatch::Name(hits_.lastCause()));
        log_.Death(now, HeadHitWatch::Name(hits_.lastCause()));
    }
    wasGameOver_ = gameOver;
    if (victoryShown && !victoryWasShown_) {
        ++summary_.levelsWon;
        // A level begun at 40 s and won at 95 s is logged with 55 s, and the next one counts from
        // 95.
        log_.LevelWon(now, now - levelStartedAt_, battle.GameLVIndex + 1);
        levelStartedAt_ = now;
    }
    victoryWasShown_ = victoryShown;
    if (!log_.enabled()) return;
    const bool cardChoiceShown = IsOpen<hexgame::CardWindow>();
    if (cardChoiceShown && !cardChoiceWasShown_) log_.CardChoiceOpened(now);
    cardChoiceWasShown_ = cardChoiceShown;
    const bool shopShown = IsOpen<hexgame::StoreVictoryWindow>();
    if (shopShown && !shopWasShown_)
        log_.ShopOpened(now, hexgame::CurrencyMgr::Instance().Gold(), ShopPrices());
    shopWasShown_ = shopShown;
    log_.Tick(now);
}

void RunTally::CountRestart() {
    ++summary_.restarts;
    // Otherwise the next won level would include the time of the abandoned attempt.
    levelStartedAt_ = hex::Time::timeAsDouble();
}

void RunTally::OnKill(const hexgame::msg::DestoryEnemy& /*kill*/) {
    ++summary_.kills;
}

void RunTally::OnGold(const hexgame::msg::GoldChange& change) {
    // Changes of +50, -30 and +20 give 70 earned.
    if (change.difference > 0) summary_.goldEarned += change.difference;
}

// A card taken from the choice or bought in the shop.
void RunTally::OnCard(const hexgame::msg::GetCard& taken) {
    const hexgame::RefCard* card = taken.card;
    if (card)
        log_.CardTaken(hex::Time::timeAsDouble(), hexgame::EnumToText(card->CardType),
                       IsOpen<hexgame::StoreVictoryWindow>());
}

}  // namespace hexapp
