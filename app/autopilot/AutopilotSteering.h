#pragma once
// Where the autopilot steers the snake head, on the ground plane (x = world x, y = world z): at
// the nearest enemy, around in wide circles when there is none, and off any course that would
// leave the head inside a falling bomb's blast when it lands.
//
// A course is judged by where the head would be at the impact going straight along it at its
// speed; the head turns at a limited rate, so a blast must miss that point by a margin.
#include <optional>
#include <span>

#include <glm/vec2.hpp>

namespace hexapp {

class AutopilotSteering {
  public:
    struct Bomb {
        glm::vec2 marker{0.0f};
        float radius = 0.0f;
        float secondsLeft = 0.0f;
    };

    // The circle of a wandering snake: at 4 units per second a turn of about 11 units radius.
    static constexpr float kWanderDegreesPerSecond = 20.0f;
    // How far outside a blast the predicted head must stay.
    static constexpr float kBombMargin = 1.0f;
    // Courses tried when the wanted one is unsafe: this many degrees apart, both ways round.
    static constexpr float kDetourStepDegrees = 30.0f;

    // The unit direction to steer along. heading is the head's current direction, speed its
    // speed in units per second, dt the game time since the previous call.
    glm::vec2 Choose(glm::vec2 head, glm::vec2 heading, float speed, const std::optional<glm::vec2>& prey,
                     std::span<const Bomb> bombs, float dt);

    // The smallest distance by which the head, going straight along direction, stays outside the
    // blasts when they land (negative: inside one). Large without bombs.
    static float Clearance(glm::vec2 head, glm::vec2 direction, float speed, std::span<const Bomb> bombs);
    // The course nearest to wanted whose clearance reaches the margin; the safest one if none does.
    static glm::vec2 AvoidBombs(glm::vec2 head, glm::vec2 wanted, float speed, std::span<const Bomb> bombs);

    // A drag of length pixels along a ground direction, in screen pixels with the origin top-left:
    // world x to the right, world z up the screen.
    static glm::vec2 ScreenOffset(glm::vec2 direction, float length);

  private:
    glm::vec2 Wander(glm::vec2 heading, float dt);

    bool wandering_ = false;
    float wanderDegrees_ = 0.0f;  // compass heading, clockwise from +z toward +x
};

}  // namespace hexapp
