/*
 * Describes a box by its full local size and derives from it, together with the pose's scale, the
 * world shape and the inertia. Values set from code and values read from fields are checked along
 * separate paths before use.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/core/Log.h"

namespace hex {

// NaN is refused outright because it would slip past the negative test, every comparison with it
// being false. Negative parts become 0: (2, -1, 3) is stored as (2, 0, 3).
void BoxCollider::SetSize(const glm::vec3& size) {
    if (std::isnan(size.x) || std::isnan(size.y) || std::isnan(size.z)) {
        Log::Error("BoxCollider: size ({}, {}, {}) is not a number; keeping the old one", size.x, size.y,
                   size.z);
        return;
    }
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        Log::Error("BoxCollider: size ({}, {}, {}) is negative; using 0 for the negative parts", size.x,
                   size.y, size.z);
    }
    size_ = glm::max(size, glm::vec3(0.0f));
    SettingsChanged();
}

void BoxCollider::PlaceShape(const WorldPose& pose, ColliderShape& shape) const {
    shape.type = ShapeType::Box;
    shape.center = pose.Apply(center());
    shape.axes = glm::mat3_cast(pose.rotation);
    // The absolute value keeps extents non-negative under a mirroring scale: size 2 at scale -3
    // gives 3.
    shape.halfExtents = glm::abs(size_ * pose.scale) * 0.5f;
}

// Inertia per unit mass of a solid box, which the caller multiplies by mass. A unit cube has half
// extents 0.5, giving (0.25 + 0.25) / 3, about 0.167, per axis.
glm::vec3 BoxCollider::UnitInertia(const glm::vec3& scale) const {
    const glm::vec3 h = glm::abs(size_ * scale) * 0.5f;
    const glm::vec3 h2 = h * h;
    return glm::vec3(h2.y + h2.z, h2.x + h2.z, h2.x + h2.y) / 3.0f;
}

// Goes through each component by name and writes size_ directly, without SetSize.
void BoxCollider::OnFieldsRead(std::string_view source) {
    Collider::OnFieldsRead(source);
    for (int i = 0; i < 3; ++i) {
        static constexpr std::string_view kParts[] = {"size.x", "size.y", "size.z"};
        size_[i] = RepairLength(source, kParts[i], size_[i], 1.0f);
    }
}

}  // namespace hex
