#pragma once
// An axis-aligned box, by centre and half extents (world or local space, as its owner says).
#include <glm/glm.hpp>

namespace hex {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    // Both tests include the boundary: a point on a face is contained, touching boxes intersect.
    bool Contains(const glm::vec3& p) const {
        const glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& other) const {
        const glm::vec3 d = glm::abs(other.center - center);
        const glm::vec3 reach = extents + other.extents;
        return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
    }
    Bounds Expanded(float amount) const { return {center, extents + glm::vec3(amount)}; }

    // The box around this one carried through an affine matrix (rotation makes it grow).
    Bounds Transformed(const glm::mat4& m) const {
        const glm::vec3 c(m * glm::vec4(center, 1.0f));
        glm::vec3 e(0.0f);
        for (int axis = 0; axis < 3; ++axis) e += glm::abs(glm::vec3(m[axis])) * extents[axis];
        return {c, e};
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace hex
