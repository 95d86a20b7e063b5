#pragma once
// An axis-aligned box, by centre and half extents.
#include <glm/glm.hpp>

#include <algorithm>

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

    // The box around this one carried through an affine matrix (rotation makes it grow).
    Bounds Transformed(const glm::mat4& m) const {
        const glm::vec3 c(m * glm::vec4(center, 1.0f));
        glm::vec3 e(0.0f);
        for (int axis = 0; axis < 3; ++axis)
            e += glm::abs(glm::vec3(m[axis])) * extents[axis];
        return {c, e};
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace hex
