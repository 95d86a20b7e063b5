#pragma once
// The world position, rotation and scale of a transform, read in one walk up the parent chain
// (Transform reads each of them with its own walk). Scale is the product of the local scales,
// like lossyScale: a collider under a rotated, non-uniformly scaled parent is approximated.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"

namespace hex {

struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    static WorldPose Of(const Transform& transform) {
        WorldPose pose{transform.localPosition(), transform.localRotation(), transform.localScale()};
        for (const Transform* t = transform.parent(); t; t = t->parent()) {
            pose.position = t->localRotation() * (t->localScale() * pose.position) + t->localPosition();
            pose.rotation = t->localRotation() * pose.rotation;
            pose.scale *= t->localScale();
        }
        return pose;
    }

    // A point given in the object's local space (scaled, rotated, then moved).
    glm::vec3 Apply(const glm::vec3& local) const { return position + rotation * (scale * local); }
};

}  // namespace hex
