#pragma once
// Finding a window's controls in InitCtrl: the component of class T at a child path of the
// window's root, or null with an error naming the window and the path, so a template that lost a
// control says so once instead of leaving a silent dead widget.
#include <string_view>

#include "engine/core/Log.h"
#include "game/Framework/Util.h"
#include "game/UI/BaseWindow.h"

namespace hexgame {

template <class T>
T* FindControl(BaseWindow& window, std::string_view path) {
    T* found = Util::GetChildControl<T>(window.gameObject(), path);
    if (!found)
        hex::Log::Error("{}: the window template has no control at \"{}\"", window.WindowName(), path);
    return found;
}

}  // namespace hexgame
