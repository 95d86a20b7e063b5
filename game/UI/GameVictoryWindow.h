#pragma once
// The window after a won level, leading into the victory shop and the next level. Its controls
// join with the result windows.
#include <string_view>

namespace hexgame {

class GameVictoryWindow {
  public:
    static constexpr std::string_view kWindowName = "GameVictoryWindow";
};

}  // namespace hexgame
