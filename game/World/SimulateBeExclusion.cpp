/*
 * Shifts its own transform in world space on each trigger callback from scenery.
 */
#include "game/World/SimulateBeExclusion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"

namespace hexgame {

void SimulateBeExclusion::OnTriggerStay(hex::Collider& other) {
    if (other.gameObject().LayerName() != kObjectLayer) return;
    glm::vec3 v = transform().position() - other.transform().position();
    // The length still includes height here: an offset of (0.3, 0.4, 0) becomes (0.6, 0.8, 0),
    // which moves x at 0.6 per second.
    if (hex::Magnitude(v) < 1.0f) v = hex::Normalize(v);
    v.y = 0.0f;
    transform().Translate(v * hex::Time::deltaTime(), hex::Space::World);
}

}  // namespace hexgame
