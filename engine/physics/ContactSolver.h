#pragma once
// Sequential impulses for one body against fixed colliders (infinite mass, at rest).
//
// Each contact keeps the normal speed at or above a target: a point still apart may approach by
// its gap within the step (speculative: it arrives, it does not pass), a penetrating point is
// pushed out gently past a small slop, and a hard hit rebounds a little. Friction is Coulomb's,
// clamped by the normal impulse of the same contact.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Contact.h"

namespace hex {

struct BodyState {
    glm::vec3 centerOfMass{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    float inverseMass = 1.0f;
    glm::mat3 inverseInertia{1.0f};  // world space
};

class ContactSolver {
  public:
    static constexpr int kMaxContacts = 64;
    static constexpr int kIterations = 10;
    static constexpr float kFriction = 0.5f;
    static constexpr float kRestitution = 0.1f;
    static constexpr float kRestitutionSpeed = 1.0f;  // slower hits do not bounce
    static constexpr float kPenetrationSlop = 0.005f;
    static constexpr float kPushOutRate = 0.2f;  // share of the penetration removed per step

    static void Solve(BodyState& body, const Contact* contacts, int count, float dt);

  private:
    struct Row {
        glm::vec3 arm;  // contact point relative to the centre of mass
        glm::vec3 normal, tangent1, tangent2;
        float normalMass, tangentMass1, tangentMass2;
        float target;  // lowest normal speed allowed
        float normalImpulse, tangentImpulse1, tangentImpulse2;
    };

    static Row Prepare(const BodyState& body, const Contact& contact, float dt);
    static float EffectiveMass(const BodyState& body, const glm::vec3& arm, const glm::vec3& direction);
    static glm::vec3 PointVelocity(const BodyState& body, const glm::vec3& arm);
    static void ApplyImpulse(BodyState& body, const glm::vec3& arm, const glm::vec3& impulse);
};

}  // namespace hex
