#pragma once
// Opens and closes the game's windows by class name and keeps the names of the open ones in
// opening order. Window loading, layers, masks and animations join with the window framework;
// for now a window is its name: opening records it, closing forgets it. Every window counts as
// group 0 until its layout says otherwise.
#include <string>
#include <string_view>
#include <vector>

#include "game/Framework/IGameStateWindows.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class WindowMgr : public Singleton<WindowMgr>, public IGameStateWindows {
  public:
    WindowMgr() = default;

    // Names of the open windows, in the order they were opened.
    std::vector<std::string> openList;

    template <class T>
    void OpenWindow() {
        OpenWindow(T::kWindowName);
    }
    template <class T>
    void CloseWindow() {
        CloseWindow(T::kWindowName);
    }

    // An open window is neither reopened nor brought to the front.
    void OpenWindow(std::string_view name) override;
    // Closing a window that is not open does nothing.
    void CloseWindow(std::string_view name);
    void CloseGroupWindow(int group) override;
    void BattleWindowIsMain() override;

    bool IsOpen(std::string_view name) const;
    template <class T>
    bool IsOpen() const {
        return IsOpen(T::kWindowName);
    }
};

}  // namespace hexgame
