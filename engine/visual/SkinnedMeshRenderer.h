#pragma once
// The renderer of an animated model (the snake's head, characters). Bones are not simulated
// here: it draws its mesh like a MeshRenderer and has the same fields and material instance,
// so GetComponent<MeshRenderer> finds it too.
#include "engine/visual/MeshRenderer.h"

namespace hex {

class SkinnedMeshRenderer final : public MeshRenderer {
    HEX_COMPONENT(SkinnedMeshRenderer)

  public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;
};

}  // namespace hex
