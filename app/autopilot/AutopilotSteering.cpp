/*
 * Picks the unit direction to steer in: Choose takes a course toward the prey, or around a circle
 * when there is none, and AvoidBombs may then swing that course aside. The bomb step comes last,
 * so it applies to both kinds of course. Only the wander state is kept between calls, and a call
 * with prey ends the circle.
 */
#include "app/autopilot/AutopilotSteering.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Math.h"

namespace hexapp {
namespace {

// Positive degrees turn clockwise, from +y toward +x, the same sense as wanderDegrees_: (0, 1)
// turned by 90 gives (1, 0).
glm::vec2 Rotated(glm::vec2 v, float degrees) {
    const float radians = degrees * hex::kDeg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

glm::vec2 UnitOr(glm::vec2 v, glm::vec2 fallback) {
    const float length = glm::length(v);
    return length > hex::kVectorEpsilon ? v / length : fallback;
}

}  // namespace

glm::vec2 AutopilotSteering::Choose(glm::vec2 head, glm::vec2 heading, float speed,
                                    const std::optional<glm::vec2>& prey, std::span<const Bomb> bombs,
                                    float dt) {
    // A heading near zero has no direction and would be no use as the fallback below, so +z stands
    // in for it.
    heading = UnitOr(heading, {0.0f, 1.0f});
    glm::vec2 wanted;
    if (prey) {
        wandering_ = false;
        wanted = UnitOr(*prey - head, heading);
    } else {
        wanted = Wander(heading, dt);
    }
    return AvoidBombs(head, wanted, speed, bombs);
}

// The circle starts from the way the head faces, so wandering never begins with a sharp turn.
glm::vec2 AutopilotSteering::Wander(glm::vec2 heading, float dt) {
    if (!wandering_) {
        wandering_ = true;
        // Passing x first measures the angle from +z: heading (1, 0) gives 90 degrees.
        wanderDegrees_ = std::atan2(heading.x, heading.y) * hex::kRad2Deg;
    }
    wanderDegrees_ = hex::Repeat(wanderDegrees_ + kWanderDegreesPerSecond * dt, 360.0f);
    const float radians = wanderDegrees_ * hex::kDeg2Rad;
    return {std::sin(radians), std::cos(radians)};
}

float AutopilotSteering::Clearance(glm::vec2 head, glm::vec2 direction, float speed,
                                   std::span<const Bomb> bombs) {
    float clearance = std::numeric_limits<float>::max();
    for (const Bomb& bomb : bombs) {
        // A countdown already below zero counts as landing now, so the head is not projected
        // backwards.
        const glm::vec2 atImpact = head + direction * (speed * std::max(bomb.secondsLeft, 0.0f));
        clearance = std::min(clearance, glm::distance(atImpact, bomb.marker) - bomb.radius);
    }
    return clearance;
}

glm::vec2 AutopilotSteering::AvoidBombs(glm::vec2 head, glm::vec2 wanted, float speed,
                                        std::span<const Bomb> bombs) {
    if (Clearance(head, wanted, speed, bombs) >= kBombMargin) return wanted;
    glm::vec2 safest = wanted;
    float safestClearance = Clearance(head, wanted, speed, bombs);
    // Six rounds, 30 to 180 degrees, smallest turn first: if 30 fails both ways and 60 gives 0.4
    // left and 1.2 right, right is returned.
    for (float turn = kDetourStepDegrees; turn <= 180.0f; turn += kDetourStepDegrees) {
        // Of the two courses this far round, the one farther from the blasts goes first.
        const glm::vec2 left = Rotated(wanted, -turn);
        const glm::vec2 right = Rotated(wanted, turn);
        const float leftClearance = Clearance(head, left, speed, bombs);
        const float rightClearance = Clearance(head, right, speed, bombs);
        const bool leftFirst = leftClearance >= rightClearance;
        const glm::vec2 better = leftFirst ? left : right;
        const float betterClearance = leftFirst ? leftClearance : rightClearance;
        if (betterClearance >= kBombMargin) return better;
        // The strict comparison keeps the smaller turn when two are equally clear.
        if (betterClearance > safestClearance) {
            safest = better;
            safestClearance = betterClearance;
        }
    }
    return safest;
}

glm::vec2 AutopilotSteering::ScreenOffset(glm::vec2 direction, float length) {
    return glm::vec2(direction.x, -direction.y) * length;
}

}  // namespace hexapp
