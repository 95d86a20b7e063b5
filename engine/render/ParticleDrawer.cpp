/*
 * Draws particles as camera-facing quads in one instanced call. Init builds the program and
 * records the vertex layout: a fixed quad, plus one Instance per particle. Draw refills instances_
 * from the systems each time, uploads them and draws; until Init has succeeded it draws nothing.
 * Release frees the GL objects and resets the ids, so Init can follow it.
 */
#include "engine/render/ParticleDrawer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

#include "engine/render/CameraView.h"
#include "engine/render/GlCheck.h"
#include "engine/render/RenderStats.h"
#include "engine/visual/ParticleSystem.h"

namespace hex {
namespace {

// Corners run from -1 to 1, so half the size is the offset along each camera axis: size 2 reaches
// one unit each way from the centre.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterAndSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    float radius = aCenterAndSize.w * 0.5;
    vec3 world = aCenterAndSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * radius;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// At three quarters of the radius cover is (1 - 0.75) * 2 = 0.5; the quad's corners, at 1.41,
// clamp to 0.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
void main() {
    // A disc with a soft rim: full inside half the radius, fading out to the edge.
    float r = length(vCorner);
    float cover = clamp((1.0 - r) * 2.0, 0.0, 1.0);
    outColor = vec4(vColor.rgb, vColor.a * cover);
}
)";

// In strip order: the first three corners and the last three make the two triangles.
constexpr float kCorners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

ParticleDrawer::~ParticleDrawer() {
    Release();
}

void ParticleDrawer::Release() {
    program_.Release();
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (cornerBuffer_) glDeleteBuffers(1, &cornerBuffer_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    vertexArray_ = cornerBuffer_ = instanceBuffer_ = 0;
    instanceBytes_ = 0;
}

bool ParticleDrawer::Init(std::string& error) {
    if (!program_.Build("scene particles", kVertexShader, kFragmentShader, error)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    cameraRight_ = program_.Uniform("uCameraRight");
    cameraUp_ = program_.Uniform("uCameraUp");

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &cornerBuffer_);
    glGenBuffers(1, &instanceBuffer_);
    // The vertex array remembers, for each attribute, the buffer bound when its pointer is set, so
    // each buffer must be bound before its own pointer calls.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), nullptr);
    // Steps once per instance rather than per vertex, so all four corners share one particle's
    // values.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    HEX_GL_CHECK("particle buffers");
    return true;
}

void ParticleDrawer::Draw(const std::vector<const ParticleSystem*>& systems, const CameraView& view,
                          RenderStats& stats) {
    instances_.clear();
    for (const ParticleSystem* system : systems) {
        for (const Particle& p : system->particles()) {
            const float t = std::clamp(p.NormalizedAge(), 0.0f, 1.0f);
            const Color c = Lerp(p.color, system->endColor, t);
            // Invisible particles would only cost blending; the negated tests drop NaN as well.
            if (!(c.a > 0.0f) || !(p.size > 0.0f)) continue;
            // Halfway through its life a particle has 1 - 0.4 * 0.5 = 0.8 of its size, at the end
            // 0.6.
            const float size = p.size * (1.0f + (kEndSizeShare - 1.0f) * t);
            instances_.push_back({glm::vec4(p.position, size), glm::vec4(c.r, c.g, c.b, c.a)});
        }
    }
    if (instances_.empty() || !program_.valid()) return;

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances_.size() * sizeof(Instance);
    // Grows at least twofold, so a slowly rising count seldom changes the size: with 3200 bytes
    // held, a need for 3360 makes it 6400.
    if (bytes > instanceBytes_) instanceBytes_ = std::max(bytes, instanceBytes_ * 2);
    // Fresh storage each time spares the driver from waiting for an earlier draw that still reads
    // the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());

    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(cameraRight_, 1, glm::value_ptr(view.right));
    glUniform3fv(cameraUp_, 1, glm::value_ptr(view.up));
    glEnable(GL_BLEND);
    // Alpha takes a source factor of one, so a half-covering particle over an opaque target leaves
    // alpha at 1; the colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Particles aren't sorted, so one that wrote depth could hide another behind its soft rim.
    // Writing is turned on again below, since a later depth clear obeys this mask too.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vertexArray_);
    const auto count = static_cast<int>(instances_.size());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    stats.Count(count, 2);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    HEX_GL_CHECK("particles");
}

}  // namespace hex
