#pragma once
// Setting and reading the snake's body in tests.
#include <initializer_list>
#include <vector>

#include "game/Snake/PlayerMgr.h"

namespace hextest {

// Replaces the body by segments of these levels, added in this order (merges start as they
// would in play).
inline void SetBody(hexgame::PlayerMgr& snake, std::initializer_list<int> levels) {
    for (const auto& torso : snake.Exorcisms)
        torso->Dispose();
    snake.Exorcisms.clear();
    snake.InMerger = false;
    snake.mergerProcess = 0.0f;
    for (int level : levels)
        snake.ExtendExorcisms(level);
}

inline std::vector<int> BodyLevels(const hexgame::PlayerMgr& snake) {
    std::vector<int> levels;
    for (const auto& torso : snake.Exorcisms)
        levels.push_back(torso->LV);
    return levels;
}

}  // namespace hextest
