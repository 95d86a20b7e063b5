#pragma once
// The base of every concrete window T (which names itself with `static constexpr
// std::string_view kWindowName`). Instance() is T's window, loaded hidden on first use and never
// opened by the call: windows such as the battle HUD are written to before they ever open.
#include <string_view>

#include "engine/core/Ref.h"
#include "game/UI/BaseWindow.h"
#include "game/UI/WindowMgr.h"

namespace hexgame {

template <class T>
class BaseWindowWrapper : public BaseWindow {
  public:
    // Null only when the window cannot be loaded (logged by the window manager).
    static T* Instance() {
        if (T* cached = instance_.Get()) return cached;
        instance_ = dynamic_cast<T*>(WindowMgr::Instance().GetWindow(T::kWindowName));
        return instance_.Get();
    }

    std::string_view WindowName() const override { return T::kWindowName; }

  private:
    static inline hex::Ref<T> instance_;
};

}  // namespace hexgame
