/*
 * Moves the other collider's transform and leaves its own in place.
 */
#include "game/World/SimulateExclusion.h"

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"

namespace hexgame {

void SimulateExclusion::OnTriggerStay(hex::Collider& other) {
    const float dt = hex::Time::deltaTime();
    const glm::vec3 o = other.transform().position();
    const glm::vec3 s = transform().position();
    // An offset of (2, 5, -1) over 0.02 s moves the other by (0.04, 0, -0.02).
    other.transform().Translate({(o.x - s.x) * dt, 0.0f, (o.z - s.z) * dt}, hex::Space::World);
}

}  // namespace hexgame
