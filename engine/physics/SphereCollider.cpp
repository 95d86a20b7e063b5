/*
 * Turns a sphere's radius and the object's world scale into a placed shape and an inertia, and
 * guards the radius when it is set or read.
 */
#include "engine/physics/SphereCollider.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace hex {

void SphereCollider::SetRadius(float radius) {
    // NaN has to be caught first: it does not compare below zero, and std::max would pass it
    // through.
    if (std::isnan(radius)) {
        Log::Error("SphereCollider: radius is not a number; keeping {}", radius_);
        return;
    }
    if (radius < 0.0f) Log::Error("SphereCollider: radius {} is negative; using 0", radius);
    radius_ = std::max(radius, 0.0f);
    SettingsChanged();
}

void SphereCollider::PlaceShape(const WorldPose& pose, ColliderShape& shape) const {
    const glm::vec3 scale = glm::abs(pose.scale);
    shape.type = ShapeType::Sphere;
    shape.center = pose.Apply(center());
    // Radius 0.5 under scale (1, -3, 2) gives 1.5.
    shape.radius = radius_ * std::max({scale.x, scale.y, scale.z});
}

glm::vec3 SphereCollider::UnitInertia(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    const float r = radius_ * std::max({s.x, s.y, s.z});
    // A solid sphere's inertia per unit mass, from the same scaled radius as in PlaceShape.
    return glm::vec3(0.4f * r * r);
}

void SphereCollider::OnFieldsRead(std::string_view source) {
    Collider::OnFieldsRead(source);
    radius_ = RepairLength(source, "radius", radius_, 0.5f);
}

}  // namespace hex
