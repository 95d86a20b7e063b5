/*
 * Keeps an offscreen framebuffer for a scene drawn at fewer pixels and copies it, filtered, over
 * the real target. Init builds the program, Bind creates or reuses the framebuffer, and
 * StretchOnto reads the colour texture that was drawn since. A size the driver refuses sets
 * broken_, and Bind then declines until the next Init.
 */
#include "engine/render/SceneTarget.h"

#include "engine/core/Log.h"
#include "engine/render/GlCheck.h"
#include "engine/render/RenderStats.h"

namespace hex {
namespace {

// One triangle over the whole target, made from the vertex index alone.
constexpr const char* kVertexShader = R"(#version 300 es
out vec2 uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Writes alpha as 1, whatever the blended passes left in the texture's own alpha.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 uv;
uniform sampler2D scene;
out vec4 colour;
void main() {
    colour = vec4(texture(scene, uv).rgb, 1.0);
}
)";

}  // namespace

SceneTarget::~SceneTarget() {
    Release();
}

bool SceneTarget::Init(std::string& error) {
    Release();
    if (!program_.Build("scene stretch", kVertexShader, kFragmentShader, error)) return false;
    sceneUniform_ = program_.Uniform("scene");
    // Has no attributes, as the vertex shader works from gl_VertexID alone.
    glGenVertexArrays(1, &vertexArray_);
    broken_ = false;
    return true;
}

void SceneTarget::Release() {
    ReleaseTarget();
    program_.Release();
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    vertexArray_ = 0;
}

void SceneTarget::ReleaseTarget() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    pixels_ = {0, 0};
}

// On false the caller must bind its own framebuffer again. On reuse the old picture is still
// there, so the scene has to clear it.
bool SceneTarget::Bind(glm::ivec2 pixels) {
    if (broken_ || !program_.valid()) return false;
    if (framebuffer_ && pixels == pixels_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    ReleaseTarget();
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete. Clamping keeps the linear filter from mixing in the opposite edge at the border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.x, pixels.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, pixels.x, pixels.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("SceneTarget: the driver cannot draw into a {}x{} framebuffer; the scene is drawn at full size",
                   pixels.x, pixels.y);
        // Deleting the bound framebuffer puts the binding back to 0, not to the one the caller
        // had. With broken_ set, the error is logged once and not every frame.
        ReleaseTarget();
        broken_ = true;
        return false;
    }
    pixels_ = pixels;
    HEX_GL_CHECK("scene target");
    return true;
}

void SceneTarget::StretchOnto(GLuint target, glm::ivec2 targetPixels, RenderStats& stats) const {
    // Comes before the texture is sampled: reading colour_ while it is still the framebuffer's
    // attachment would be a feedback loop with undefined results.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, targetPixels.x, targetPixels.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glUniform1i(sceneUniform_, 0);
    glBindVertexArray(vertexArray_);
    // Vertex ids 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), so the one triangle covers the
    // whole clip square and uv runs from 0 to 1 across the visible part.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.Count(1, 1);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    HEX_GL_CHECK("scene stretch");
}

}  // namespace hex
