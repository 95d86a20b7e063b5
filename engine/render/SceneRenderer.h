#pragma once
// The 3D scene of one frame, seen by the scene's camera: the shadow map first (its own target),
// then clear to the background, the opaque meshes (the ground-level ones darkened by the
// shadows), the transparent meshes, then particles and ribbons. Draws into the bound framebuffer
// and sets the GL state each pass needs; afterwards face culling, blending and the stencil test
// are left off and depth testing on, for the passes that follow.
#include <string>

#include "engine/render/CameraView.h"
#include "engine/render/FlushPacer.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/LitMeshPass.h"
#include "engine/render/MeshBatcher.h"
#include "engine/render/ParticleDrawer.h"
#include "engine/render/RibbonDrawer.h"
#include "engine/render/SceneCollector.h"
#include "engine/render/ShadowMap.h"

namespace hex {

class Scene;
struct RenderStats;

class SceneRenderer {
  public:
    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error);
    // The view the frame was drawn with, for the world-space UI drawn after it. On a software
    // renderer the frame's stretches are handed over as they are drawn (FlushPacer).
    const CameraView& Render(const Scene& scene, int width, int height, RenderStats& stats);
    void Release();

  private:
    void BeginFrame(int width, int height);
    void EndFrame();

    SceneCollector collector_;
    GpuMeshCache meshes_;
    MeshBatcher batcher_{meshes_};
    LitMeshPass lit_;
    ShadowMap shadows_;
    FlushPacer pacer_;
    ParticleDrawer particles_;
    RibbonDrawer ribbons_;
    CameraView view_;
};

}  // namespace hex
