#pragma once
// One live particle of a ParticleSystem, in world space.
#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace hex {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::white;

    // 0 when born, 1 when it dies (for fading and shrinking in the renderer).
    float NormalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

}  // namespace hex
