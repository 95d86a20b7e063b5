/*
 * Draws a frame in a fixed order: the scene and its world-space UI, at full size or into
 * sceneTarget_ to be stretched, then the canvases on top. Init must succeed first, and a failed
 * one releases whatever it had built. The stats start from zero in each Render and are passed
 * through the passes.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlCheck.h"
#include "engine/render/SceneRenderer.h"

namespace hex {

Renderer::Renderer() : scene_(std::make_unique<SceneRenderer>()) {}

Renderer::~Renderer() {
    Shutdown();
}

bool Renderer::Init(std::string& error) {
    Shutdown();
    if (!scene_->Init(error) || !ui_.Init(error) || !sceneTarget_.Init(error)) {
        Log::Error("Renderer: {}", error);
        Shutdown();
        return false;
    }
    ready_ = true;
    warnedNotReady_ = false;
    return true;
}

void Renderer::Shutdown() {
    if (scene_) scene_->Release();
    sceneTarget_.Release();
    ui_.Shutdown();
    ready_ = false;
}

const RenderStats& Renderer::stats() const {
    return stats_;
}

void Renderer::SetSceneScale(float share) {
    sceneScale_ = std::isfinite(share) ? std::clamp(share, 0.05f, 1.0f) : 1.0f;
}

void Renderer::Render(Scene& scene, int width, int height) {
    stats_.Reset();
    if (!ready_) {
        if (!warnedNotReady_) Log::Error("Renderer: Render before a successful Init draws nothing");
        warnedNotReady_ = true;
        return;
    }
    if (width <= 0 || height <= 0) return;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const glm::ivec2 target{width, height};
    // A 1280x720 target at 0.7 gives 896x504. The lower bound of 1 keeps a tiny target from
    // rounding to a size of zero.
    const glm::ivec2 scaled = glm::max(glm::ivec2(glm::round(glm::vec2(target) * sceneScale_)), glm::ivec2(1));
    const bool stretched = scaled != target && sceneTarget_.Bind(scaled);
    // Needed after a failed Bind as well, which can leave another framebuffer bound than the
    // caller's.
    if (!stretched) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    const glm::ivec2 drawn = stretched ? scaled : target;
    stats_.sceneWidth = drawn.x;
    stats_.sceneHeight = drawn.y;
    const CameraView& view = scene_->Render(scene, drawn.x, drawn.y, stats_);
    ui_.DrawWorld(scene, view, stats_);
    if (stretched) sceneTarget_.StretchOnto(static_cast<GLuint>(bound), target, stats_);
    ui_.DrawCanvases(width, height, stats_);
    HEX_GL_CHECK("frame");
}

}  // namespace hex
