#pragma once
// What the state machine needs from the window framework. The window manager implements it and
// hands itself to GameStateMgr::SetWindows; until then the states open nothing.
#include <string_view>

namespace hexgame {

class IGameStateWindows {
  public:
    virtual ~IGameStateWindows() = default;

    // Closes every open window whose group equals the number.
    virtual void CloseGroupWindow(int group) = 0;
    // Opens the window of that class ("LoadingWindow", "BattleWindow", "GameOverWindow"),
    // creating it on first use.
    virtual void OpenWindow(std::string_view windowClass) = 0;
    // Puts the open battle HUD into its start form (BattleWindow.isMain).
    virtual void BattleWindowIsMain() = 0;
};

}  // namespace hexgame
