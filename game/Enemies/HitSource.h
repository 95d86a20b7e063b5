#pragma once
// What dealt a hit on the snake, carried by BeAttack (msg::BeAttack::source): the kind of shot
// and where it came from (the muzzle of an arrow or a laser bolt, the red mark of a missile). A
// hit without one (a scripted hit) reads as Unknown.
#include <string_view>

#include <glm/vec3.hpp>

namespace hexgame {

enum class HitCause { Unknown, Arrow, Laser, Missile };

struct HitSource {
    HitCause cause = HitCause::Unknown;
    glm::vec3 from{0.0f};
};

}  // namespace hexgame
