#pragma once
// Every live particle of every particle system as a soft round quad facing the camera, all in
// one instanced draw, blended over the scene without depth writes. A particle's colour goes from
// its birth colour to its system's endColor over its life, and it shrinks a little as it ages.
#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/GlProgram.h"

namespace hex {

class ParticleSystem;
struct CameraView;
struct RenderStats;

class ParticleDrawer {
  public:
    ParticleDrawer() = default;
    ~ParticleDrawer();
    ParticleDrawer(const ParticleDrawer&) = delete;
    ParticleDrawer& operator=(const ParticleDrawer&) = delete;

    bool Init(std::string& error);
    void Draw(const std::vector<const ParticleSystem*>& systems, const CameraView& view, RenderStats& stats);
    void Release();

    // Size at the end of a particle's life, as a share of its size at birth.
    static constexpr float kEndSizeShare = 0.6f;

  private:
    struct Instance {
        glm::vec4 centerAndSize;
        glm::vec4 color;
    };

    GlProgram program_;
    GLint viewProjection_ = -1;
    GLint cameraRight_ = -1;
    GLint cameraUp_ = -1;
    GLuint vertexArray_ = 0;
    GLuint cornerBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceBytes_ = 0;
    std::vector<Instance> instances_;
};

}  // namespace hex
