/*
 * Forwards the state machine's window requests to WindowMgr and the battle HUD; with no
 * BattleWindow instance, the start form request does nothing.
 */
#include "game/UI/GameStateWindows.h"

#include "game/UI/BattleWindow.h"
#include "game/UI/WindowMgr.h"

namespace hexgame {

void GameStateWindows::CloseGroupWindow(int group) {
    WindowMgr::Instance().CloseGroupWindow(group);
}

void GameStateWindows::OpenWindow(std::string_view windowClass) {
    WindowMgr::Instance().OpenWindow(windowClass);
}

void GameStateWindows::BattleWindowIsMain() {
    if (BattleWindow* hud = BattleWindow::Instance()) hud->isMain();
}

}  // namespace hexgame
