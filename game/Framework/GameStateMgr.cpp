/*
 * Switches the top-level state: it records the old and new state, closes the window groups, then
 * opens the new state's windows. Window calls are skipped while no window framework is set, but
 * entering Battle starts the battle either way.
 */
#include "game/Framework/GameStateMgr.h"

#include "engine/core/Log.h"
#include "game/Battle/BattleMgr.h"

namespace hexgame {

void GameStateMgr::SwitchState(GameState state) {
    // A repeated switch is a caller's slip, but it still refreshes the state's windows.
    if (curState == state) hex::Log::Error("The Same State, Please Check Code");
    // Both fields change before any window does, so code reached from the calls below already
    // reads the new state. A repeated switch leaves the two equal.
    preState = curState;
    curState = state;
    CloseStateGroups();
    OpenStateWindows(state);
}

void GameStateMgr::CloseStateGroups() {
    if (!windows_) return;
    for (int group = 0; group < kGameStateCount; ++group)
        windows_->CloseGroupWindow(group);
}

void GameStateMgr::OpenStateWindows(GameState state) {
    switch (state) {
        case GameState::None:
            return;
        case GameState::Loading:
            if (windows_) windows_->OpenWindow("LoadingWindow");
            return;
        case GameState::Main:
            if (windows_) {
                windows_->OpenWindow("BattleWindow");
                windows_->BattleWindowIsMain();
            }
            return;
        case GameState::Battle:
            if (windows_) windows_->OpenWindow("BattleWindow");
            BattleMgr::Instance().StartBattle();
            return;
        case GameState::GameOver:
            if (windows_) windows_->OpenWindow("GameOverWindow");
            return;
    }
    // Reached only by a number cast to GameState that matches no case; the state is already stored
    // by then.
    hex::Log::Error("Undefined:{}", static_cast<int>(state));
}

}  // namespace hexgame
