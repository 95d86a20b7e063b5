#pragma once
// The loading screen the Loading state shows while the tables load and the world is built: the
// game's title over a full-screen panel. It has no controls and no behaviour of its own; the
// state switch to Main closes it.
#include <string_view>

#include "game/UI/BaseWindowWrapper.h"

namespace hexgame {

class LoadingWindow final : public BaseWindowWrapper<LoadingWindow> {
    HEX_COMPONENT(LoadingWindow)

  public:
    static constexpr std::string_view kWindowName = "LoadingWindow";

    LoadingWindow() = default;
    LoadingWindow(const LoadingWindow& other) : BaseWindowWrapper<LoadingWindow>(other) {}
};

}  // namespace hexgame
