#pragma once
// Makes its object a rigid body. A dynamic body (not kinematic) is moved by the physics step:
// gravity, forces, drag, and contacts with static and kinematic colliders (never with other
// dynamic bodies); it writes its pose to the object's transform. A kinematic body is moved by
// its transform like an object without a body.
//
// The body's shape is the first enabled non-trigger collider on the same object: it sets the
// centre of mass (the collider's centre) and the inertia (without one, the centre is the
// object's position and the inertia a unit sphere's). The solid colliders of the object and of
// its children (down to a child with its own body) all touch the ground and scenery for it.
// Colliders on the body's own object are filed as moving with it; those of children follow their
// transforms like kinematic ones, so their trigger events lag one step behind the body.
//
// A body falls asleep after resting for a while and is then not integrated until woken by
// WakeUp, a force or impulse, or a new non-zero velocity.
#include <glm/vec3.hpp>

#include <string_view>

#include "engine/core/Component.h"

namespace hex {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, applied over the next step
    Acceleration,    // metres per second squared, over the next step, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

class Rigidbody final : public Component {
    HEX_COMPONENT(Rigidbody)

  public:
    static constexpr float kDefaultAngularDrag = 0.05f;

    Rigidbody() = default;
    // A copy takes the settings and motion, never the original's registration.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    // World space, metres and radians per second. A non-zero value wakes the body.
    const glm::vec3& velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& velocity);
    const glm::vec3& angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    // Stops the body (velocities zero) until something wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return sleeping_; }

    // Ignored by kinematic bodies. Wakes the body.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // A blast at `center`: pushes along the line from the centre (lowered by upwardsModifier,
    // which tilts the push upward) to the centre of mass, with force x (1 - distance / radius),
    // nothing beyond the radius (a radius of 0 reaches everywhere at full force). Applied as an
    // impulse unless another mode is given.
    void AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Impulse);

    // World position of the centre of mass at the transform's current pose.
    glm::vec3 worldCenterOfMass() const;
    // The collider that gives the body its shape: the first enabled, solid one on the object.
    Collider* ShapeCollider() const;

    void Fields(FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class BodyIntegrator;
    friend class Collider;

    bool ReportOnce(bool& flag);

    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = kDefaultAngularDrag;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingAcceleration_{0.0f};  // Force and Acceleration modes, used by the next step
    bool sleeping_ = false;
    float restingTime_ = 0.0f;
    bool reportedNonFinite_ = false;

    PhysicsWorld* world_ = nullptr;
    int registryIndex_ = -1;
};

}  // namespace hex
