#pragma once
// Loads windows by class name on first use ("ui/Win_" + name), keeps them for the life of the
// process, opens and closes them, keeps the names of the open ones in opening order, hands out
// pooled masks, and closes windows by group. Nothing here knows a particular window.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/Framework/Singleton.h"
#include "game/UI/MaskItemView.h"

namespace hex {
class Transform;
}  // namespace hex

namespace hexgame {

class BaseWindow;

class WindowMgr : public Singleton<WindowMgr> {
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
    void OpenWindow(std::string_view name);
    // Loads the window if it never was; closing a window that is not open does nothing.
    void CloseWindow(std::string_view name);
    // Every open window of the group, each through its own CloseWindow, in opening order.
    void CloseGroupWindow(int group);
    // The window, loaded (hidden) on the first request. A name that failed to load stays failed.
    BaseWindow* GetWindow(std::string_view name);
    // A free mask from the pool (a new one when all are in use), placed behind the window.
    MaskItemView* GetMaskView(hex::Transform& winTR);

    bool IsOpen(std::string_view name) const;
    template <class T>
    bool IsOpen() const {
        return IsOpen(T::kWindowName);
    }
    const std::vector<std::unique_ptr<MaskItemView>>& maskItemViewList() const { return masks_; }

  private:
    struct Entry {
        hex::Ref<BaseWindow> window;
        bool failed = false;  // loading failed: the name stays without a window
    };

    BaseWindow* LoadWindow(std::string_view name);
    void WinSetParent(BaseWindow& window);

    std::map<std::string, Entry, std::less<>> allList_;
    std::vector<std::unique_ptr<MaskItemView>> masks_;
};

}  // namespace hexgame
