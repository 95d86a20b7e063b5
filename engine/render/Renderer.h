#pragma once
// What the app calls to draw a frame: the scene seen by its camera, the world-space UI, then the
// canvases over everything, into whatever framebuffer is bound (a window's or a headless one).
// The scene (with the world-space UI in it) may be drawn at fewer pixels and stretched over the
// target (the scene scale); the canvases always take the target's own pixels.
#include <memory>
#include <string>

#include "engine/render/RenderStats.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/UiRenderer.h"

namespace hex {

class Scene;
class SceneRenderer;

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool Init(std::string& error);  // GL context current; shaders, buffers, font
    // One frame into the bound framebuffer of width x height pixels: clear, the scene seen by its
    // camera, world-space UI, then the canvases. Sets all GL state it needs. Draws nothing (and
    // says so once) before a successful Init, and nothing for a target without area.
    void Render(Scene& scene, int width, int height);
    const RenderStats& stats() const;  // of the last Render
    // The share of the target's width and height the scene is drawn at, from 0.05 to 1 (the
    // default: straight into the target).
    void SetSceneScale(float share);
    float sceneScale() const { return sceneScale_; }
    // Frees the GL objects; call with the context still current.
    void Shutdown();

  private:
    std::unique_ptr<SceneRenderer> scene_;
    UiRenderer ui_;
    SceneTarget sceneTarget_;
    float sceneScale_ = 1.0f;
    RenderStats stats_;
    bool ready_ = false;
    bool warnedNotReady_ = false;
};

}  // namespace hex
