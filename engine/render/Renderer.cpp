/*
 * Draws a frame in fixed order, each step over the last: scene, world-space UI, canvases, all
 * counting into one RenderStats. Render draws only between a successful Init and Shutdown.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/GlCheck.h"
#include "engine/render/SceneRenderer.h"

namespace hex {

Renderer::Renderer() : scene_(std::make_unique<SceneRenderer>()) {}

Renderer::~Renderer() {
    Shutdown();
}

bool Renderer::Init(std::string& error) {
    // Frees what an earlier Init made, so Init can be called again.
    Shutdown();
    if (!scene_->Init(error) || !ui_.Init(error)) {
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
    ui_.Shutdown();
    ready_ = false;
}

const RenderStats& Renderer::stats() const {
    return stats_;
}

void Renderer::Render(Scene& scene, int width, int height) {
    // Comes before the early returns, so a frame that draws nothing reports zeros.
    stats_.Reset();
    if (!ready_) {
        if (!warnedNotReady_) Log::Error("Renderer: Render before a successful Init draws nothing");
        warnedNotReady_ = true;
        return;
    }
    if (width <= 0 || height <= 0) return;
    const CameraView& view = scene_->Render(scene, width, height, stats_);
    ui_.DrawWorld(scene, view, stats_);
    ui_.DrawCanvases(width, height, stats_);
    HEX_GL_CHECK("frame");
}

}  // namespace hex
