/*
 * Holds a body's settings and motion between physics steps and signs it in and out of the world.
 * Forces take two paths: continuous modes gather in pendingAcceleration_ for the next step, while
 * impulses change velocity_ at once. Values are checked both in the setters and after loading, so
 * the division by mass_ in AddForce can rely on a positive number.
 */
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldPose.h"

namespace hex {
namespace {

bool IsZero(const glm::vec3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// The isfinite test is needed besides the comparison because infinity would pass value >= 0.
bool IsUsableFactor(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

}  // namespace

// Acceleration still pending and the resting time are not copied, so a copy starts with no queued
// force.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_),
      sleeping_(other.sleeping_) {}

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Error("Rigidbody: mass {} must be a positive number; keeping {}", mass, mass_);
        return;
    }
    mass_ = mass;
}

void Rigidbody::SetDrag(float drag) {
    if (!IsUsableFactor(drag)) {
        Log::Error("Rigidbody: drag {} must be zero or more; keeping {}", drag, drag_);
        return;
    }
    drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!IsUsableFactor(drag)) {
        Log::Error("Rigidbody: angular drag {} must be zero or more; keeping {}", drag, angularDrag_);
        return;
    }
    angularDrag_ = drag;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    velocity_ = velocity;
    // Setting zero leaves the sleep state alone: stopping a body that already sleeps does not wake
    // it.
    if (!IsZero(velocity)) WakeUp();
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    angularVelocity_ = angularVelocity;
    if (!IsZero(angularVelocity)) WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // Its colliders change between fixed and moving: a resting one must be read again.
    if (world_) world_->BodyChanged(*this);
}

void Rigidbody::Sleep() {
    sleeping_ = true;
    restingTime_ = 0.0f;
    // Queued acceleration is dropped too, or a force added before Sleep would still act once the
    // body wakes.
    velocity_ = angularVelocity_ = pendingAcceleration_ = glm::vec3(0.0f);
}

void Rigidbody::WakeUp() {
    sleeping_ = false;
    restingTime_ = 0.0f;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            // With mass 2, a Force of 10 queues an acceleration of 5, and further calls before the
            // step add up; an Impulse of 10 adds 5 to the velocity immediately.
            pendingAcceleration_ += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
    WakeUp();
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (isKinematic_) return;
    const glm::vec3 target = worldCenterOfMass();
    const float distance = glm::distance(target, center);
    if (radius > 0.0f && distance > radius) return;
    // Distance is taken from the real centre, not the lowered one. With force 100, radius 10 and
    // distance 4 the falloff is 0.6, giving a push of 60.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowering the centre tilts the push upward, the way blasts throw things into the air.
    const glm::vec3 away = target - (center - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(away);
    // A body at the lowered centre has no direction to normalise, so it is pushed straight up.
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (force * falloff), mode);
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    const WorldPose pose = WorldPose::Of(transform());
    const Collider* shape = ShapeCollider();
    return shape ? pose.Apply(shape->center()) : pose.position;
}

Collider* Rigidbody::ShapeCollider() const {
    for (const auto& component : gameObject().components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        // Component order decides the shape, so enabling an earlier solid collider moves the
        // centre of mass.
        if (collider && collider->isActiveAndEnabled() && !collider->isTrigger()) return collider;
    }
    return nullptr;
}

void Rigidbody::Fields(FieldVisitor& v) {
    v("mass", mass_);
    v("drag", drag_);
    v("angularDrag", angularDrag_);
    v("useGravity", useGravity_);
    v("isKinematic", isKinematic_);
}

// Fields hands out the members directly, bypassing the setters. No earlier good value is left to
// keep here, so a bad one falls back to a default.
void Rigidbody::OnFieldsRead(std::string_view source) {
    if (!std::isfinite(mass_) || mass_ <= 0.0f) {
        Log::Error("Rigidbody in {}: mass {} must be a positive number; using 1", source, mass_);
        mass_ = 1.0f;
    }
    if (!IsUsableFactor(drag_)) {
        Log::Error("Rigidbody in {}: drag {} must be zero or more; using 0", source, drag_);
        drag_ = 0.0f;
    }
    if (!IsUsableFactor(angularDrag_)) {
        Log::Error("Rigidbody in {}: angularDrag {} must be zero or more; using {}", source, angularDrag_,
                   kDefaultAngularDrag);
        angularDrag_ = kDefaultAngularDrag;
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Leaves through world_ rather than Current(), since a newer world may have been created after
    // this body joined.
    if (world_) world_->RemoveBody(*this);
}

bool Rigidbody::ReportOnce(bool& flag) {
    if (flag) return false;
    flag = true;
    return true;
}

}  // namespace hex
