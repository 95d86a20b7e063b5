#pragma once
// The defeat window: revive for a rewarded advertisement, or restart from level 1. Its controls
// join with the result windows.
#include <string_view>

namespace hexgame {

class GameOverWindow {
  public:
    static constexpr std::string_view kWindowName = "GameOverWindow";
};

}  // namespace hexgame
