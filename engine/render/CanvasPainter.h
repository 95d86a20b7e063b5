#pragma once
// Builds the geometry of the root canvases for one target: canvases by draw order, each tree
// depth first (children over their parent, later siblings over earlier ones), skipping inactive
// objects, disabled graphics and subtrees whose canvas-group alpha comes to 0. Layout is the
// one the pointer raycast uses (RectTransform::ResolveIn from the canvas frame), so what shows
// is exactly what is hit. A shadow draws its graphic again under it, offset and recoloured.
#include <glm/vec2.hpp>

#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/render/UiGeometry.h"
#include "engine/ui/UiFrame.h"

namespace hex {

class Canvas;
class Graphic;
class Image;
class Shadow;
class Text;
class Transform;
class UiMesh;

class CanvasPainter {
  public:
    explicit CanvasPainter(UiGeometry& geometry) : geometry_(geometry) {}

    // Replaces mesh's contents with every root canvas, in target pixels (origin lower-left).
    void Paint(int width, int height, UiMesh& mesh);

  private:
    void PaintNode(Transform& node, const UiFrame& parentFrame, float parentAlpha, bool isCanvasRoot);
    void PaintGraphic(const Graphic& graphic, const UiFrame& frame, float groupAlpha);
    void PaintImage(const Image& image, const UiFrame& frame, const Shadow* shadow, float groupAlpha);
    void PaintText(const Text& text, const UiFrame& frame, const Shadow* shadow, float groupAlpha);
    // The frame's local units on the target, moved by an offset in canvas units.
    UiPlane PlaneOf(const UiFrame& frame, const glm::vec2& canvasOffset) const;

    UiGeometry& geometry_;
    UiMesh* mesh_ = nullptr;
    glm::vec2 pixelsPerUnit_{1.0f};
    std::vector<Canvas*> canvases_;
    TextLayout layout_;
};

}  // namespace hex
