/*
 * Walks the scene graph depth first and appends image and text geometry to one mesh. Paint sets
 * the target mesh and the camera that the visiting and painting methods share, so those work only
 * while a Paint call runs. Each painter turns a node's pose into a plane, an origin plus two axis
 * vectors whose lengths carry the scale, and hands it with plane-local content to the shared
 * UiGeometry.
 */
#include "engine/render/WorldUiPainter.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/UiMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"

namespace hex {
namespace {

// For example, fontSize 20 with characterSize 0.5 gives an em of 20 * 0.5 * 0.1 = 1 unit, before
// the node's scale.
constexpr float kEmPerFontUnit = 0.1f;

}  // namespace

void WorldUiPainter::Paint(Scene& scene, const CameraView& camera, UiMesh& mesh) {
    mesh.Clear();
    mesh_ = &mesh;
    camera_ = camera;
    for (Transform* root : scene.Roots())
        Visit(*root);
    // The mesh belongs to the caller, so no pointer to it outlives the pass.
    mesh_ = nullptr;
}

void WorldUiPainter::Visit(Transform& node) {
    GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    RectTransform* rt = nullptr;
    const TextMesh* label = nullptr;
    // Painting waits until the loop has seen all components, so a canvas listed after a rect
    // transform still stops the whole subtree.
    for (const auto& c : object.components()) {
        const std::string_view type = c->TypeName();
        if (type == Canvas::kTypeName) return;  // a canvas tree: the canvas pass draws it
        if (type == RectTransform::kTypeName) rt = static_cast<RectTransform*>(c.get());
        if (type == TextMesh::kTypeName && c->enabled()) label = static_cast<const TextMesh*>(c.get());
    }
    if (rt) PaintImage(*rt);
    if (label) PaintLabel(*label);
    for (Transform* child : node.children())
        Visit(*child);
}

void WorldUiPainter::PaintImage(RectTransform& rt) {
    const Graphic* graphic = rt.graphic();
    if (!graphic || !graphic->enabled() || graphic->TypeName() != Image::kTypeName) return;
    const Image& image = static_cast<const Image&>(*graphic);
    const float alpha = image.EffectiveAlpha();
    if (!(alpha > 0.0f)) return;
    // No parent rect out here: the anchors span nothing and the size is sizeDelta.
    const glm::vec2 size = rt.sizeDelta();
    // Pivot (0.5, 0) with size (2, 0.25) gives a rect from (-1, 0), 2 wide and 0.25 high.
    const UiRect rect{-rt.pivot().x * size.x, -rt.pivot().y * size.y, size.x, size.y};
    if (rect.width == 0.0f || rect.height == 0.0f) return;
    const glm::mat4 world = camera_.poses.Matrix(rt.transform());
    // Column 3 is the translation; columns 0 and 1 are the local x and y axes with their scale.
    const UiPlane plane{glm::vec3(world[3]), glm::vec3(world[0]), glm::vec3(world[1])};
    Color color = image.color();
    color.a = alpha;
    geometry_.AddImage(*mesh_, plane, image, rect, UiMesh::Pack(color));
}

void WorldUiPainter::PaintLabel(const TextMesh& label) {
    const FontAtlas* font = geometry_.font();
    if (!font || label.text().empty() || !(label.color().a > 0.0f)) return;
    const Transform& t = label.transform();
    const glm::vec3 position = camera_.poses.Position(t);
    const float pixelsPerUnit = PixelsPerUnitAt(position);
    if (pixelsPerUnit <= 0.0f) return;
    const glm::vec3 scale = t.lossyScale();
    UiPlane plane;
    plane.origin = position;
    if (label.faceCamera()) {
        plane.axisX = camera_.right * scale.x;
        plane.axisY = camera_.up * scale.y;
    } else {
        const glm::quat rotation = camera_.poses.Rotation(t);
        plane.axisX = rotation * glm::vec3(scale.x, 0.0f, 0.0f);
        plane.axisY = rotation * glm::vec3(0.0f, scale.y, 0.0f);
    }
    TextLayout::Box box;
    box.fontSize = static_cast<float>(label.fontSize()) * label.characterSize() * kEmPerFontUnit;
    if (!(box.fontSize > 0.0f)) return;
    box.alignment = TextAnchor::MiddleCenter;
    box.wrap = false;
    // Text is laid out in local units, which scale.y then stretches: 50 pixels per world unit at
    // scale 2 are 100 per layout unit. A mirrored node must not make the density negative.
    box.pixelsPerUnit = pixelsPerUnit * std::abs(scale.y);
    layout_.Lay(*font, label.text(), box);
    geometry_.AddText(*mesh_, plane, layout_, UiMesh::Pack(label.color()));
}

// Depth is measured along the view direction, not as distance. With height 1080, a 90 degree field
// of view (projection term 1) and depth 10, the result is 0.5 * 1080 * 1 / 10 = 54.
float WorldUiPainter::PixelsPerUnitAt(const glm::vec3& point) const {
    const float depth = glm::dot(point - camera_.position, camera_.forward);
    if (depth <= 1e-4f) return 0.0f;
    // projection[1][1] is cot(fov / 2): half the target's height spans depth / that.
    return 0.5f * static_cast<float>(camera_.height) * std::abs(camera_.projection[1][1]) / depth;
}

}  // namespace hex
