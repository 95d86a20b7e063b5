#pragma once
// The frame's shadows seen from straight above: how dark each spot of the ground is (0 sunlit,
// 1 full shadow) in a small texture spread over the part of the ground where shadows fall in
// view. The blobs and the large casters' meshes flattened along the sun go into it with the
// maximum, so overlapping shadows (and a mesh's own folds) never darken twice; the receivers
// (LitMeshPass) read it as they are drawn, so that whatever stands on a shadow hides it.
//
// A shadow costs its texels here and one lookup per ground pixel it darkens, where drawn into the
// scene it would cost every pixel it covers, most of them hidden under the objects standing about.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>

#include <string>

#include "engine/render/BlobShadowDrawer.h"
#include "engine/render/GlProgram.h"

namespace hex {

class MeshBatcher;
struct CameraView;
struct RenderStats;

class ShadowMap {
  public:
    // The map's texels along each side of the target, per pixel: shadows are soft at this scale.
    static constexpr float kTexelsPerPixel = 0.4f;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Init(std::string& error);
    // Draws the shadows the batches cast into the map, then binds framebuffer `target` again.
    // False when no shadow falls on the ground in view: the map is then not to be read.
    bool Render(const MeshBatcher& batches, const CameraView& view, GLuint target, RenderStats& stats);
    GLuint texture() const { return texture_; }
    // The map's texture coordinates of world x, z: xz * xy + zw.
    const glm::vec4& worldToMap() const { return worldToMap_; }
    void Release();

  private:
    bool Fit(const MeshBatcher& batches, const CameraView& view);
    bool Allocate(int width, int height);
    void DrawMeshShadows(const MeshBatcher& batches, RenderStats& stats) const;

    BlobShadowDrawer blobs_;
    GlProgram program_;
    GLint toSun_ = -1;
    GLint planeY_ = -1;
    GLint clipUniform_ = -1;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool broken_ = false;  // the driver offers no map it can draw into: no shadows
    glm::vec4 worldToMap_{0.0f};
    glm::vec4 worldToClip_{0.0f};
    float texel_ = 0.0f;  // world size of a texel (the larger side)
};

}  // namespace hex
