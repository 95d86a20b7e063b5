#include "game/UI/WindowMgr.h"

#include <algorithm>

#include "game/UI/BattleWindow.h"

namespace hexgame {
namespace {

constexpr int kDefaultGroup = 0;

}  // namespace

void WindowMgr::OpenWindow(std::string_view name) {
    if (IsOpen(name)) return;
    openList.emplace_back(name);
}

void WindowMgr::CloseWindow(std::string_view name) {
    auto open = std::find(openList.begin(), openList.end(), name);
    if (open != openList.end()) openList.erase(open);
}

void WindowMgr::CloseGroupWindow(int group) {
    if (group == kDefaultGroup) openList.clear();
}

void WindowMgr::BattleWindowIsMain() {
    BattleWindow::Instance().isMain();
}

bool WindowMgr::IsOpen(std::string_view name) const {
    return std::find(openList.begin(), openList.end(), name) != openList.end();
}

}  // namespace hexgame
