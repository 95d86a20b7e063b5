#include "engine/render/Frustum.h"

namespace hex {

Frustum::Frustum(const glm::mat4& viewProjection) {
    const glm::mat4 m = glm::transpose(viewProjection);  // rows of the matrix as columns
    planes_[0] = m[3] + m[0];
    planes_[1] = m[3] - m[0];
    planes_[2] = m[3] + m[1];
    planes_[3] = m[3] - m[1];
    planes_[4] = m[3] + m[2];
    planes_[5] = m[3] - m[2];
}

bool Frustum::Overlaps(const Bounds& box) const {
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 normal(plane);
        // The box's reach toward the plane's inside along its normal.
        const float reach = glm::dot(glm::abs(normal), box.extents);
        if (glm::dot(normal, box.center) + plane.w + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace hex
