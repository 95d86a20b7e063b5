#pragma once
// Advances one dynamic body by a step: gravity, pending forces and drag, contacts with the fixed
// (static and kinematic) colliders near it, then the new pose written to its transform. Also
// decides when a resting body falls asleep.
#include <glm/vec3.hpp>

#include <vector>

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Contact.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/ProxyGrid.h"

namespace hex {

class Collider;
class Rigidbody;
class SpatialGrid;
class Transform;
struct WorldPose;

class BodyIntegrator {
  public:
    static constexpr float kContactMargin = 0.02f;
    static constexpr float kMaxAngularSpeed = 20.0f;  // radians per second
    static constexpr float kSleepSpeed = 0.1f;
    static constexpr float kSleepAngularSpeed = 0.15f;
    static constexpr float kSleepDelay = 0.5f;  // seconds at rest before sleeping

    // The fixed colliders come in two grids: those at rest between steps and those moved by
    // their transforms this step.
    BodyIntegrator(const ProxyGrid& resting, const ProxyGrid& moving) : resting_(resting), moving_(moving) {}

    void Step(Rigidbody& body, float dt, const glm::vec3& gravity);

  private:
    BodyState ReadState(const Rigidbody& body, const WorldPose& pose, const Collider* shape) const;
    void ApplyForces(Rigidbody& body, BodyState& state, float dt, const glm::vec3& gravity) const;
    int GatherContacts(const Rigidbody& body, const WorldPose& pose, const BodyState& state, float dt);
    // The enabled, solid colliders that move with the body: its own and its children's (a
    // compound body), down to any child with a body of its own.
    template <class Visit>
    static void ForEachSolidCollider(const Transform& transform, Visit&& visit);
    static void UpdateSleep(Rigidbody& body, float dt);

    ProxyGrid resting_;
    ProxyGrid moving_;
    Contact contacts_[ContactSolver::kMaxContacts];
};

}  // namespace hex
