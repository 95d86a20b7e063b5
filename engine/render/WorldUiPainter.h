#pragma once
// Builds the geometry of the UI that lives in the 3D world, in world units:
// - images with a rect transform under no canvas (the floating hit-point bars): the rect
//   (sizeDelta around the pivot, in world units) on the node's local x-y plane, so the node's
//   world position, rotation and scale place it;
// - 3D text labels (TextMesh), centred on their object, fontSize * characterSize * 0.1 world
//   units to the em, turned to the camera when they face it, else lying in their local x-y plane.
// Scene order (depth first, children after parent) is the draw order; canvas subtrees are left
// to the canvas pass.
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiGeometry.h"

namespace hex {

class GameObject;
class RectTransform;
class Scene;
class TextMesh;
class Transform;
class UiMesh;

class WorldUiPainter {
  public:
    explicit WorldUiPainter(UiGeometry& geometry) : geometry_(geometry) {}

    // Replaces mesh's contents with the scene's world-space UI as the camera sees it.
    void Paint(Scene& scene, const CameraView& camera, UiMesh& mesh);

  private:
    void Visit(Transform& node);
    void PaintImage(RectTransform& rt);
    void PaintLabel(const TextMesh& label);
    // Target pixels per world unit at a point (0 behind the camera).
    float PixelsPerUnitAt(const glm::vec3& point) const;

    UiGeometry& geometry_;
    UiMesh* mesh_ = nullptr;
    CameraView camera_;
    TextLayout layout_;
};

}  // namespace hex
