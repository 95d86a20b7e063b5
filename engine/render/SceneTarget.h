#pragma once
// The framebuffer the 3D scene is drawn into when it is drawn at fewer pixels than the target
// (Renderer's scene scale): a colour texture and depth with stencil, made again when the size
// changes, then stretched over the target as one textured triangle with linear filtering (a
// blit costs a software rasterizer several times more). Without it (scale 1, or a driver that
// cannot make it) the scene goes straight into the target.
#include <GLES3/gl3.h>

#include <glm/vec2.hpp>

#include <string>

#include "engine/render/GlProgram.h"

namespace hex {

struct RenderStats;

class SceneTarget {
  public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    bool Init(std::string& error);  // GL context current
    // Binds a framebuffer of that size; false (nothing bound) when the driver cannot make one.
    bool Bind(glm::ivec2 pixels);
    // Stretches what was drawn over the whole of framebuffer `target` of that size, and leaves
    // that bound with depth testing, blending and culling off.
    void StretchOnto(GLuint target, glm::ivec2 targetPixels, RenderStats& stats) const;
    void Release();

  private:
    void ReleaseTarget();

    GlProgram program_;
    GLint sceneUniform_ = -1;
    GLuint vertexArray_ = 0;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    glm::ivec2 pixels_{0, 0};
    bool broken_ = false;
};

}  // namespace hex
