#pragma once
// The six planes of what a camera sees, for skipping objects that are wholly outside it.
#include <glm/glm.hpp>

#include "engine/core/Bounds.h"

namespace hex {

class Frustum {
  public:
    Frustum() = default;
    // From an OpenGL view-projection matrix (clip z in [-w, w]).
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the box lies wholly outside one plane (a box near a corner may pass).
    bool Overlaps(const Bounds& box) const;

  private:
    glm::vec4 planes_[6]{};  // inside where dot(xyz, p) + w >= 0
};

}  // namespace hex
