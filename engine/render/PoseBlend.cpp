/*
 * Works out the poses to draw between fixed steps. Now captures the step fraction and count, Share
 * turns them into a weight per transform, and Local mixes the earlier and current local poses by
 * it. Matrix and Rotation combine these up the parent chain.
 */
#include "engine/render/PoseBlend.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/loop/Time.h"

namespace hex {

PoseBlend PoseBlend::Now() {
    return {Time::stepAlpha(), Transform::fixedStepCount()};
}

float PoseBlend::Share(const Transform& t) const {
    // A negative share makes Local take the current pose; an empty span would divide by zero
    // below.
    if (t.blendToStep() != latestStep_ || t.blendFromStep() >= t.blendToStep()) return -1.0f;
    const float steps = static_cast<float>(t.blendToStep() - t.blendFromStep());
    const glm::vec3 travel = t.localPosition() - t.blendFrom().position;
    const float reach = steps * kMaxStepTravel;
    if (glm::dot(travel, travel) > reach * reach) return -1.0f;
    // From step 10 to 12 with alpha 0.5 this gives (2 - 1 + 0.5) / 2 = 0.75.
    return (steps - 1.0f + alpha_) / steps;
}

Transform::LocalPose PoseBlend::Local(const Transform& t) const {
    const float share = Share(t);
    if (share < 0.0f) return {t.localPosition(), t.localRotation(), t.localScale()};
    const Transform::LocalPose& from = t.blendFrom();
    return {glm::mix(from.position, t.localPosition(), share),
            glm::slerp(from.rotation, t.localRotation(), share), glm::mix(from.scale, t.localScale(), share)};
}

glm::mat4 PoseBlend::Matrix(const Transform& t) const {
    const Transform::LocalPose pose = Local(t);
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation) *
                            glm::scale(glm::mat4(1.0f), pose.scale);
    // Each ancestor blends by its own share, so a resting parent can carry a moving child.
    return t.parent() ? Matrix(*t.parent()) * local : local;
}

glm::vec3 PoseBlend::Position(const Transform& t) const {
    return glm::vec3(Matrix(t)[3]);
}

glm::quat PoseBlend::Rotation(const Transform& t) const {
    glm::quat r = Local(t).rotation;
    for (const Transform* p = t.parent(); p; p = p->parent())
        r = Local(*p).rotation * r;
    return r;
}

}  // namespace hex
