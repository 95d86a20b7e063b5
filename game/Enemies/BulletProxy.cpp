/*
 * Keeps one contact only: a later touch overwrites the earlier one, even within the same physics
 * step.
 */
#include "game/Enemies/BulletProxy.h"

#include "engine/physics/Collider.h"

namespace hexgame {

void BulletProxy::Cycle() {
    Hit = nullptr;
    HitPoint = glm::vec3(0.0f);
}

void BulletProxy::OnTriggerEnter(hex::Collider& other) {
    Hit = &other.transform();
    HitPoint = other.ClosestPoint(transform().position());
}

}  // namespace hexgame
