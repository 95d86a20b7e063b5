#pragma once
// Draws the user interface: the root canvases over the whole target (reference canvas scaled by
// UiScreen) and the world-space UI (bars under no canvas, 3D text labels) against the scene's depth.
#include <memory>
#include <string>

namespace hex {

class Scene;
struct CameraView;
struct RenderStats;

class UiRenderer {
  public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string& error);  // GL context current
    // World-space UI: rect-transform images that are under no canvas (the floating hit-point bars,
    // sized in world units by their RectTransform, placed and turned by their transform) and the 3D
    // text labels (TextMesh), depth-tested against the scene, after the scene's opaque pass.
    void DrawWorld(Scene& scene, const CameraView& camera, RenderStats& stats);
    // The root canvases in their draw order over the whole target, the reference canvas scaled by UiScreen.
    void DrawCanvases(int width, int height, RenderStats& stats);
    void Shutdown();

  private:
    void UploadLoadedSprites();
    struct Parts;  // the font, the sprite pages, the painters and the GL drawer
    std::unique_ptr<Parts> parts_;
};

}  // namespace hex
