#pragma once
// A registered collider as the current step sees it: its shape and bounds at the pose it had
// when the step synchronised (or, for dynamic bodies, after they moved).
#include <cstdint>

#include "engine/core/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace hex {

class Collider;

struct ColliderProxy {
    Collider* collider = nullptr;  // cleared when the collider leaves the world
    std::uint32_t sequence = 0;
    ColliderShape shape;
    Bounds bounds;
    int layer = 0;  // its object's layer when it was read
    bool isTrigger = false;
    bool dynamic = false;  // belongs to a non-kinematic body
};

}  // namespace hex
