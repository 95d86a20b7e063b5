/*
 * Turns a radius, a height and an axis index into a world-space capsule for the physics code. The
 * setters and OnFieldsRead bring bad settings into range and store them unscaled, so PlaceShape
 * and UnitInertia apply scale afresh on every call and must agree on how they do it.
 */
#include "engine/physics/CapsuleCollider.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace hex {

// NaN needs its own test: it fails `value < 0.0f`, so the negative check would miss it.
float CapsuleCollider::CheckedLength(std::string_view field, float value, float current) {
    if (std::isnan(value)) {
        Log::Error("CapsuleCollider: {} is not a number; keeping {}", field, current);
        return current;
    }
    if (value < 0.0f) Log::Error("CapsuleCollider: {} {} is negative; using 0", field, value);
    return std::max(value, 0.0f);
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = CheckedLength("radius", radius, radius_);
    SettingsChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = CheckedLength("height", height, height_);
    SettingsChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < kAxisX || direction > kAxisZ) {
        Log::Error("CapsuleCollider: direction {} is not 0 (x), 1 (y) or 2 (z); using 1", direction);
        direction = kAxisY;
    }
    direction_ = direction;
    SettingsChanged();
}

void CapsuleCollider::PlaceShape(const WorldPose& pose, ColliderShape& shape) const {
    const glm::vec3 scale = glm::abs(pose.scale);
    // Keeps the index valid for glm's operators even if a field visitor stored a raw direction not
    // yet repaired.
    const int axis = std::clamp(direction_, 0, 2);
    const float crossScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    shape.type = ShapeType::Capsule;
    shape.center = pose.Apply(center());
    shape.radius = radius_ * crossScale;
    // The caps use up one radius at each end. With the defaults at scale 1 this is 2 * 0.5 - 0.5 =
    // 0.5; at y scale 0.25 it would be -0.25, so it becomes 0 and both ends meet at the centre.
    const float halfSegment = std::max(height_ * scale[axis] * 0.5f - shape.radius, 0.0f);
    glm::vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const glm::vec3 offset = (pose.rotation * localAxis) * halfSegment;
    shape.segmentA = shape.center - offset;
    shape.segmentB = shape.center + offset;
}

glm::vec3 CapsuleCollider::UnitInertia(const glm::vec3& scale) const {
    // As a solid cylinder of the capsule's full length: close enough for tumbling pieces.
    const glm::vec3 s = glm::abs(scale);
    const int axis = std::clamp(direction_, 0, 2);
    const float r = radius_ * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float length = std::max(height_ * s[axis], 2.0f * r);
    // The defaults at scale 1 give (0.75 + 4) / 12, about 0.396, across the axis and 0.125 along
    // it.
    glm::vec3 inertia((3.0f * r * r + length * length) / 12.0f);
    inertia[axis] = 0.5f * r * r;
    return inertia;
}

void CapsuleCollider::OnFieldsRead(std::string_view source) {
    Collider::OnFieldsRead(source);
    // Fallbacks repeat the member defaults in the header; change them together.
    radius_ = RepairLength(source, "radius", radius_, 0.5f);
    height_ = RepairLength(source, "height", height_, 2.0f);
    if (direction_ < kAxisX || direction_ > kAxisZ) {
        ReportRepair(source, "direction",
                     fmt::format("{} is not 0 (x), 1 (y) or 2 (z); using 1", direction_));
        direction_ = kAxisY;
    }
}

}  // namespace hex
