/*
 * Maps a direction to the nearest arrow sprite and builds that sprite's name.
 */
#include "game/UI/PointerSprite.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Math.h"

namespace hexgame {

int PointerSprite::Step(float direction) {
    const float step = 360.0f / static_cast<float>(kSteps);
    const int k = static_cast<int>(std::lround(hex::Repeat(direction, 360.0f) / step));
    // 350 degrees rounds to step 16, which wraps to 0.
    return k % kSteps;
}

std::string PointerSprite::Name(int step) {
    return fmt::format("pointer_{}", step);
}

}  // namespace hexgame
