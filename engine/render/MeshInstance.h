#pragma once
// One drawn copy of a mesh as the instanced mesh shaders read it: the model matrix by columns,
// the material colour (alpha included) and its emission. Tightly packed; the attribute
// locations below are shared by GpuMesh (which points them) and the shaders.
#include <glm/glm.hpp>

#include <cstddef>

namespace hex {

struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};

    static constexpr unsigned kPositionLocation = 0;
    static constexpr unsigned kNormalLocation = 1;
    static constexpr unsigned kModelLocation = 2;  // four columns: 2..5
    static constexpr unsigned kColorLocation = 6;
    static constexpr unsigned kEmissionLocation = 7;
};

static_assert(sizeof(MeshInstance) == 23 * sizeof(float), "instances are uploaded as packed floats");

}  // namespace hex
