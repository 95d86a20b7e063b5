#pragma once
// The application's top-level state. Stored as a 32-bit integer.
#include <cstdint>

namespace hexgame {

enum class GameState : std::int32_t {
    None = 0,
    Loading = 1,
    Main = 2,
    Battle = 3,
    GameOver = 4,
};

// One window group per state name; a state switch closes the groups 0 to kGameStateCount - 1.
inline constexpr int kGameStateCount = 5;

}  // namespace hexgame
