#include "game/UI/BlackWindow.h"

#include "game/UI/WindowMgr.h"

namespace hexgame {

void BlackWindow::OpenBlack(std::function<void()> _action) {
    IsOpen = true;
    WindowMgr::Instance().OpenWindow<BlackWindow>();
    if (_action) _action();
}

void BlackWindow::CloseBlack(std::function<void()> _action) {
    IsOpen = false;
    WindowMgr::Instance().CloseWindow<BlackWindow>();
    if (_action) _action();
}

}  // namespace hexgame
