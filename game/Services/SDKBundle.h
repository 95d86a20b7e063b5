#pragma once
// Level results for the analytics service: a progression event per won or lost level. The
// analytics SDK joins with the ad bridge.
#include <cstdint>
#include <string_view>

namespace hexgame {

class SDKBundle {
  public:
    // Progression "complete" for the level (its one-based number as text) with the score.
    static void GameSuccess(std::string_view level, std::int32_t score);
    // Progression "fail" for the level with the score.
    static void GameFailed(std::string_view level, std::int32_t score);
};

}  // namespace hexgame
