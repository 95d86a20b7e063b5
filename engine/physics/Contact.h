#pragma once
// Where a moving body touches (or is about to touch) a fixed collider, and the generator that
// finds such points.
//
// Contacts are point samples of the moving shape against the fixed one: a box's corners, a
// sphere's nearest surface point, three spheres along a capsule, plus the fixed shape's own
// corners or nearest point inside a moving box. That is enough for loose pieces landing on the
// ground and on scenery; edge-against-edge contact between two boxes is not sampled.
// Points up to `margin` apart are kept (speculative contacts) so that fast pieces stop at the
// surface instead of passing through it.
#include <glm/vec3.hpp>

#include "engine/physics/ColliderShape.h"

namespace hex {

struct Contact {
    glm::vec3 point{0.0f};               // on the moving body, world space
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // from the fixed shape toward the moving one
    float separation = 0.0f;             // negative when penetrating
};

class ContactGenerator {
  public:
    // Appends the contacts of `moving` against `fixed` to out (never past capacity); returns how
    // many were written.
    static int Generate(const ColliderShape& moving, const ColliderShape& fixed, float margin, Contact* out,
                        int capacity);

  private:
    static int SphereContacts(const glm::vec3& center, float radius, const ColliderShape& fixed, float margin,
                              Contact* out, int capacity);
    static int BoxContacts(const ColliderShape& box, const ColliderShape& fixed, float margin, Contact* out,
                           int capacity);
};

}  // namespace hex
