#pragma once
// A shot at the snake's head as an enemy or a strike makes it, for scripts and tests that need a
// defeat by a given kind: an arrow from the head's right or a laser bolt from its left, each
// crossing the head's path where the head gets to as the shot does, or a missile aimed where the
// head will be when the bomb falls.
#include <string>
#include <string_view>

#include "game/Enemies/HitSource.h"

namespace hexapp {

class DebugShot {
  public:
    // "arrow", "laser", "missile" (Unknown for anything else).
    static hexgame::HitCause Parse(std::string_view name);
    // False with the reason when there is no head or no template to shoot with.
    static bool Fire(hexgame::HitCause kind, std::string& why);
};

}  // namespace hexapp
