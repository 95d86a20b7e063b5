/*
 * Moves one rigid body through a fixed step by working on a BodyState copy and writing back only
 * finite results. Step reads the pose and velocities into the state, applies forces, gathers
 * contacts into the shared contacts_ buffer and has the solver work on them, then integrates the
 * pose. The order matters: the contact margin depends on the velocities after forces, and the pose
 * is advanced with those left after solving. Each stage that finds a value that is not finite
 * reports it through one flag on the body.
 */
#include "engine/physics/BodyIntegrator.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Finite.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/physics/WorldPose.h"

namespace hex {
namespace {

// Inertia of a body without a solid collider: a unit sphere's.
constexpr float kDefaultUnitInertia = 0.1f;
// Keeps the reciprocals in ReadState finite for a shape with no extent; the inverse inertia is at
// most 10000 per axis.
constexpr float kMinInertia = 1e-4f;

}  // namespace

BodyState BodyIntegrator::ReadState(const Rigidbody& body, const WorldPose& pose,
                                    const Collider* shape) const {
    BodyState state;
    state.centerOfMass = shape ? pose.Apply(shape->center()) : pose.position;
    state.rotation = pose.rotation;
    state.velocity = body.velocity_;
    state.angularVelocity = body.angularVelocity_;
    state.inverseMass = 1.0f / body.mass_;
    const glm::vec3 unit = shape ? shape->UnitInertia(pose.scale) : glm::vec3(kDefaultUnitInertia);
    const glm::vec3 inertia = glm::max(unit * body.mass_, glm::vec3(kMinInertia));
    const glm::mat3 axes = glm::mat3_cast(pose.rotation);
    glm::mat3 inverseLocal(0.0f);
    for (int i = 0; i < 3; ++i)
        inverseLocal[i][i] = 1.0f / inertia[i];
    // The inertia is diagonal only along the object's own axes, so its inverse is turned into
    // world axes, where the angular velocity lives. It has to be rebuilt each step because it
    // changes with the rotation.
    state.inverseInertia = axes * inverseLocal * glm::transpose(axes);
    return state;
}

void BodyIntegrator::ApplyForces(Rigidbody& body, BodyState& state, float dt,
                                 const glm::vec3& gravity) const {
    if (body.useGravity_) state.velocity += gravity * dt;
    state.velocity += body.pendingAcceleration_ * dt;
    // Pending acceleration acts for one step only; left in place it would be applied again in the
    // next.
    body.pendingAcceleration_ = glm::vec3(0.0f);
    // Dividing by 1 + drag * dt cannot reverse the velocity, however large a positive drag is, as
    // subtracting drag * dt could. Drag 5 at 0.02 s keeps 1 / 1.1, about 91 percent.
    state.velocity *= 1.0f / (1.0f + body.drag_ * dt);
    state.angularVelocity *= 1.0f / (1.0f + body.angularDrag_ * dt);
}

int BodyIntegrator::GatherContacts(const Rigidbody& body, const WorldPose& pose, const BodyState& state,
                                   float dt) {
    int count = 0;
    const Transform& own = body.transform();
    const float speed = glm::length(state.velocity);
    const float spin = glm::length(state.angularVelocity);
    ForEachSolidCollider(own, [&](const Collider& collider) {
        // The body's own colliders are placed at the pose read for this step; those of children
        // are where their transforms put them.
        const ColliderShape shape =
            &collider.transform() == &own ? collider.ShapeAt(pose) : collider.WorldShape();
        const Bounds bounds = ShapeBounds(shape);
        if (!IsFinite(bounds)) return;
        // How far any point of the shape can travel this step.
        const float reach = glm::length(bounds.extents) + glm::length(bounds.center - state.centerOfMass);
        // Speed 5, spin 2 and reach 1 at 0.02 s give (5 + 2) * 0.02 + 0.02 = 0.16, so a surface
        // the body could meet during this step is found before they touch.
        const float margin = (speed + spin * reach) * dt + kContactMargin;
        const auto touch = [&](const ColliderProxy& fixed) {
            if (fixed.isTrigger) return;
            if (fixed.collider->transform().IsChildOf(own)) return;  // parts of the body itself
            // Contacts of all shape pairs share one array: each call gets the free tail and the
            // room left in it.
            count += ContactGenerator::Generate(shape, fixed.shape, margin, contacts_ + count,
                                                ContactSolver::kMaxContacts - count);
        };
        resting_.Query(bounds.Expanded(margin), LayeredGrid::kSolids, touch);
        moving_.Query(bounds.Expanded(margin), LayeredGrid::kSolids, touch);
    });
    return count;
}

template <class Visit>
void BodyIntegrator::ForEachSolidCollider(const Transform& transform, Visit&& visit) {
    // Inactive children are skipped with their whole subtree, as are children with their own body.
    for (const auto& component : transform.gameObject().components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (collider && collider->isActiveAndEnabled() && !collider->isTrigger()) visit(*collider);
    }
    for (const Transform* child : transform.children()) {
        // A child with a body of its own moves on its own.
        if (child->gameObject().activeInHierarchy() && !child->gameObject().GetComponent<Rigidbody>())
            ForEachSolidCollider(*child, visit);
    }
}

void BodyIntegrator::Step(Rigidbody& body, float dt, const glm::vec3& gravity) {
    if (!IsFinite(body.velocity_) || !IsFinite(body.angularVelocity_) ||
        !IsFinite(body.pendingAcceleration_)) {
        if (body.ReportOnce(body.reportedNonFinite_)) {
            Log::Error("Rigidbody on {}: velocity or force is not a number; stopping the body",
                       body.gameObject().name());
        }
        // The step goes on from zero velocity, so the body can still fall and collide.
        body.velocity_ = body.angularVelocity_ = body.pendingAcceleration_ = glm::vec3(0.0f);
    }
    Transform& transform = body.transform();
    const WorldPose pose = WorldPose::Of(transform);
    if (!IsFinite(pose.position) || !IsFinite(pose.rotation)) {
        if (body.ReportOnce(body.reportedNonFinite_)) {
            Log::Error("Rigidbody on {}: position or rotation is not a number; not simulated",
                       body.gameObject().name());
        }
        return;
    }
    const Collider* shape = body.ShapeCollider();
    BodyState state = ReadState(body, pose, shape);
    ApplyForces(body, state, dt, gravity);
    const int count = GatherContacts(body, pose, state, dt);
    ContactSolver::Solve(state, contacts_, count, dt);

    const float spin = glm::length(state.angularVelocity);
    // Scales the whole vector, so the spin axis is kept: a spin of 50 is multiplied by 0.4.
    if (spin > kMaxAngularSpeed) state.angularVelocity *= kMaxAngularSpeed / spin;
    const glm::vec3 centerOfMass = state.centerOfMass + state.velocity * dt;
    const glm::quat turn(0.0f, state.angularVelocity.x, state.angularVelocity.y, state.angularVelocity.z);
    // First-order integration of a world-space spin, hence turn on the left. The sum is longer
    // than a unit quaternion (about 1.02 at spin 20 and 0.02 s), so it must be normalized.
    const glm::quat rotation = glm::normalize(state.rotation + (turn * state.rotation) * (0.5f * dt));
    const glm::vec3 localCenter = shape ? pose.scale * shape->center() : glm::vec3(0.0f);
    // The body turns about its centre of mass, so the object's origin is worked back from it. With
    // centre (0, 1, 0), scale 2 and no rotation, a centre of mass at height 5 puts the origin at
    // height 3.
    const glm::vec3 position = centerOfMass - rotation * localCenter;
    if (!IsFinite(position) || !IsFinite(rotation) || !IsFinite(state.velocity) ||
        !IsFinite(state.angularVelocity)) {
        if (body.ReportOnce(body.reportedNonFinite_)) {
            Log::Error("Rigidbody on {}: the step gave a value that is not a number; stopping the body",
                       body.gameObject().name());
        }
        // The transform has not been written yet, so the body stays at its last finite pose.
        body.velocity_ = body.angularVelocity_ = glm::vec3(0.0f);
        return;
    }
    body.velocity_ = state.velocity;
    body.angularVelocity_ = state.angularVelocity;
    transform.SetPositionAndRotation(position, rotation);
    UpdateSleep(body, dt);
}

void BodyIntegrator::UpdateSleep(Rigidbody& body, float dt) {
    const bool resting =
        glm::dot(body.velocity_, body.velocity_) < kSleepSpeed * kSleepSpeed &&
        glm::dot(body.angularVelocity_, body.angularVelocity_) < kSleepAngularSpeed * kSleepAngularSpeed;
    // One step above either limit starts the count again. At 0.02 s a body needs about 25 slow
    // steps in a row, so the brief halt at the top of a throw does not put it to sleep.
    body.restingTime_ = resting ? body.restingTime_ + dt : 0.0f;
    if (body.restingTime_ >= kSleepDelay) body.Sleep();
}

}  // namespace hex
