/*
 * Forwards each static call to the newest living PhysicsWorld, looked up afresh every time, so a
 * change of world takes effect at the next call.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace hex {

int Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                           std::uint32_t layerMask) {
    // Cleared here too, so that without a world the caller is not left with hits from an earlier
    // query.
    results.clear();
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->OverlapSphere(center, radius, results, layerMask) : 0;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              std::uint32_t layerMask) {
    std::vector<Collider*> results;
    OverlapSphere(center, radius, results, layerMask);
    return results;
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->gravity() : kDefaultGravity;
}

void Physics::SetGravity(const glm::vec3& gravity) {
    // Without a world the value is dropped, not kept for a later one.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

}  // namespace hex
