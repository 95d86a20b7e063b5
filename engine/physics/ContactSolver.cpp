/*
 * Corrects the velocities of one body so that it stops at, slides along or rebounds from its
 * contact points. Solve turns the contacts into rows through Prepare, then sweeps the rows several
 * times, because an impulse at one point changes the speed at the others. Only the linear and
 * angular velocity are written; the pose is left as it was.
 */
#include "engine/physics/ContactSolver.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace hex {

glm::vec3 ContactSolver::PointVelocity(const BodyState& body, const glm::vec3& arm) {
    return body.velocity + glm::cross(body.angularVelocity, arm);
}

// Impulse per unit of speed change at the point along a unit direction. If arm and direction are
// parallel the angular part is zero and the plain mass remains: inverseMass 0.5 gives 2. A body
// that nothing can move gives 0, so it gets no impulse and nothing divides by zero.
float ContactSolver::EffectiveMass(const BodyState& body, const glm::vec3& arm, const glm::vec3& direction) {
    const glm::vec3 angular = glm::cross(body.inverseInertia * glm::cross(arm, direction), arm);
    const float k = body.inverseMass + glm::dot(direction, angular);
    return k > 0.0f ? 1.0f / k : 0.0f;
}

void ContactSolver::ApplyImpulse(BodyState& body, const glm::vec3& arm, const glm::vec3& impulse) {
    body.velocity += impulse * body.inverseMass;
    body.angularVelocity += body.inverseInertia * glm::cross(arm, impulse);
}

ContactSolver::Row ContactSolver::Prepare(const BodyState& body, const Contact& contact, float dt) {
    Row row{};
    row.arm = contact.point - body.centerOfMass;
    row.normal = contact.normal;
    // Any two directions across the normal.
    const glm::vec3 helper = std::fabs(row.normal.x) < 0.57f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    // The helper cannot be parallel to a unit normal: once |x| reaches 0.57, |y| is at most about
    // 0.82. The cross product therefore has a length to normalize.
    row.tangent1 = glm::normalize(glm::cross(row.normal, helper));
    row.tangent2 = glm::cross(row.normal, row.tangent1);
    row.normalMass = EffectiveMass(body, row.arm, row.normal);
    row.tangentMass1 = EffectiveMass(body, row.arm, row.tangent1);
    row.tangentMass2 = EffectiveMass(body, row.arm, row.tangent2);
    if (contact.separation > 0.0f) {
        // A gap of 0.02 with dt 0.02 gives -1: closing at up to 1 per second is left alone.
        row.target = -contact.separation / dt;
    } else {
        // Penetration 0.015 less the slop leaves 0.01; a fifth of that over dt 0.02 is a push-out
        // speed of 0.1.
        row.target = kPushOutRate * std::max(-contact.separation - kPenetrationSlop, 0.0f) / dt;
        const float approach = glm::dot(PointVelocity(body, row.arm), row.normal);
        // Rows are prepared before any impulse, so approach is the true impact speed: -4 asks for
        // a rebound of 0.4.
        if (approach < -kRestitutionSpeed) row.target = std::max(row.target, -kRestitution * approach);
    }
    return row;
}

void ContactSolver::Solve(BodyState& body, const Contact* contacts, int count, float dt) {
    if (count <= 0 || dt <= 0.0f) return;
    count = std::min(count, kMaxContacts);
    Row rows[kMaxContacts];
    for (int i = 0; i < count; ++i)
        rows[i] = Prepare(body, contacts[i], dt);

    for (int iteration = 0; iteration < kIterations; ++iteration) {
        for (int i = 0; i < count; ++i) {
            Row& row = rows[i];
            // Friction first, limited by the normal impulse found so far.
            const float limit = kFriction * row.normalImpulse;
            const auto friction = [&](const glm::vec3& tangent, float mass, float& accumulated) {
                const float speed = glm::dot(PointVelocity(body, row.arm), tangent);
                // The running total is clamped, not the increment, so a later sweep can take back
                // earlier friction. In the first sweep the limit is still 0.
                const float next = std::clamp(accumulated - speed * mass, -limit, limit);
                ApplyImpulse(body, row.arm, tangent * (next - accumulated));
                accumulated = next;
            };
            friction(row.tangent1, row.tangentMass1, row.tangentImpulse1);
            friction(row.tangent2, row.tangentMass2, row.tangentImpulse2);

            const float speed = glm::dot(PointVelocity(body, row.arm), row.normal);
            // The total may shrink but not go below zero, as a contact pushes and cannot pull:
            // total 3 with correction -5 becomes 0, and -3 is applied.
            const float next = std::max(row.normalImpulse + (row.target - speed) * row.normalMass, 0.0f);
            ApplyImpulse(body, row.arm, row.normal * (next - row.normalImpulse));
            row.normalImpulse = next;
        }
    }
}

}  // namespace hex
