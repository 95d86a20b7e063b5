/*
 * Freezes the battle under an advertisement and picks the way back from it. Hold notes the time
 * scale and whether the battle was running; Release acts on them once per Hold.
 */
#include "game/Battle/AdBattlePause.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "game/Battle/BattleMgr.h"
#include "game/UI/BattleWindow.h"
#include "game/UI/WindowMgr.h"

namespace hexgame {
namespace {

BattleWindow* OpenBattleWindow() {
    return WindowMgr::Instance().IsOpen<BattleWindow>() ? BattleWindow::Instance() : nullptr;
}

}  // namespace

void AdBattlePause::Hold() {
    // A second Hold would otherwise save the 0 set by the first as the scale to restore.
    if (holding_) return;
    BattleMgr& battle = BattleMgr::Instance();
    holding_ = true;
    wasRunning_ = battle.State() == BattleState::Game;
    heldTimeScale_ = hex::Time::timeScale();
    if (wasRunning_) battle.PauseGame();
    hex::Time::SetTimeScale(0.0f);
    hex::Log::Info("AdBattlePause: the battle holds still under the advertisement{}",
                   wasRunning_ ? " (it was running)" : "");
}

void AdBattlePause::Release() {
    if (!holding_) return;
    holding_ = false;
    if (!wasRunning_) {
        hex::Time::SetTimeScale(heldTimeScale_);
        return;
    }
    // Looked up again, as the window may have closed since Hold. Only with OpenCtrl set does the
    // battle restart here.
    BattleWindow* window = OpenBattleWindow();
    if (window && window->OpenCtrl) {
        BattleMgr::Instance().StartBattle();
        hex::Time::SetTimeScale(heldTimeScale_);
        return;
    }
    if (window) {
        window->LiftFinger();
        return;
    }
    BattleMgr::Instance().SaveGameData();
}

}  // namespace hexgame
