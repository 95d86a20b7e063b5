#pragma once
// Draws the mesh batches lit by the scene's sun and sky: the opaque batches with depth writes,
// then (after the shadows) the transparent ones blended over them without depth writes. The
// lighting is worked out per vertex; pixels only take the colour (software rendering is bound by
// the pixels it fills).
#include <string>

#include "engine/render/GlProgram.h"

namespace hex {

class MeshBatcher;
struct CameraView;
struct RenderStats;

class LitMeshPass {
  public:
    bool Init(std::string& error);
    void DrawOpaque(const MeshBatcher& batches, const CameraView& view, RenderStats& stats) const;
    void DrawTransparent(const MeshBatcher& batches, const CameraView& view, RenderStats& stats) const;
    void Release() { program_.Release(); }

  private:
    void UseWith(const CameraView& view) const;

    GlProgram program_;
    GLint viewProjection_ = -1;
    GLint toSun_ = -1;
    GLint sunColor_ = -1;
    GLint skyAmbient_ = -1;
    GLint groundAmbient_ = -1;
};

}  // namespace hex
