#pragma once
// Shadows under the objects that stand above the ground: every caster batch drawn once more,
// flattened along the sun onto a plane just above the ground, in one dark translucent colour.
// The stencil lets each pixel darken once, so overlapping shadows (and a mesh's own folds) never
// darken twice; the depth test hides a shadow under whatever stands on it.
#include <string>

#include "engine/render/GlProgram.h"

namespace hex {

class MeshBatcher;
struct CameraView;
struct RenderStats;

class ShadowPass {
  public:
    bool Init(std::string& error);
    // After the opaque pass; the stencil must have been cleared to 0 with the frame.
    void Draw(const MeshBatcher& batches, const CameraView& view, RenderStats& stats) const;
    void Release() { program_.Release(); }

  private:
    GlProgram program_;
    GLint viewProjection_ = -1;
    GLint toSun_ = -1;
    GLint planeY_ = -1;
    GLint color_ = -1;
};

}  // namespace hex
