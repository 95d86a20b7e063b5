#pragma once
// Checks for values that are infinite or not a number, which the physics refuses to spread.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cmath>

#include "engine/core/Bounds.h"

namespace hex {

inline bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool IsFinite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

inline bool IsFinite(const Bounds& bounds) {
    return IsFinite(bounds.center) && IsFinite(bounds.extents);
}

}  // namespace hex
