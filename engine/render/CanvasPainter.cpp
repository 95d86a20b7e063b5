/*
 * Turns the enabled canvases into one UI mesh in target pixels. Paint collects and sorts the root
 * canvases, then PaintNode walks each tree depth first, passing the resolved frame and the
 * accumulated group alpha down to the children. Images and texts are appended in paint order, each
 * shadow just before its graphic, so later geometry lies on top. The scale and the mesh pointer
 * are set by Paint, and the other methods depend on them.
 */
#include "engine/render/CanvasPainter.h"

#include <glm/common.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/UiMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"

namespace hex {
namespace {

constexpr std::size_t kReservedCanvases = 16;

const Shadow* EnabledShadowOn(const GameObject& object) {
    for (const auto& c : object.components()) {
        // A disabled shadow is passed over, so a later enabled one on the same object still
        // counts. The type name is compared before the cast, which does no check of its own.
        if (c->TypeName() == Shadow::kTypeName && c->enabled()) return static_cast<const Shadow*>(c.get());
    }
    return nullptr;
}

// The shadow's colour and alpha: its own alpha, times the graphic's when it follows it, and
// always times the canvas groups (a fading window fades its shadows too).
Color ShadowColor(const Shadow& shadow, const Graphic& graphic, float groupAlpha) {
    // An effect alpha of 0.5, a graphic alpha of 0.8 and a group alpha of 0.5 give 0.2, or 0.25
    // when the shadow does not follow the graphic.
    Color color = shadow.effectColor();
    color.a *= groupAlpha * (shadow.useGraphicAlpha() ? graphic.color().a : 1.0f);
    return color;
}

}  // namespace

void CanvasPainter::Paint(int width, int height, UiMesh& mesh) {
    mesh.Clear();
    // Borrowed for the length of this call only; PaintImage and PaintText write through it.
    mesh_ = &mesh;
    const glm::vec2 canvas = UiScreen::CanvasSize();
    // Equal to UiScreen::ScaleFactor() on both axes when the screen is the target; a target of
    // another size gets the canvas stretched over it.
    pixelsPerUnit_ =
        glm::vec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))) / canvas;

    if (canvases_.capacity() < kReservedCanvases) canvases_.reserve(kReservedCanvases);
    canvases_.clear();
    for (Canvas* c : Canvas::Enabled()) {
        // Nested canvases are left out here because the walk reaches them as ordinary nodes;
        // listing them too would paint them twice.
        if (c->IsRoot()) canvases_.push_back(c);
    }
    std::sort(canvases_.begin(), canvases_.end(),
              [](const Canvas* a, const Canvas* b) { return Canvas::DrawsBefore(*a, *b); });
    for (Canvas* c : canvases_) {
        // The walk starts at the canvas and never visits the groups above it, so their alpha is
        // fetched here. It is asked of the parent because PaintNode applies the canvas's own
        // group.
        const Transform* above = c->transform().parent();
        const float alpha = above ? CanvasGroup::AlphaAt(*above) : 1.0f;
        PaintNode(c->transform(), UiFrame::Canvas(), alpha, true);
    }
    mesh_ = nullptr;
}

void CanvasPainter::PaintNode(Transform& node, const UiFrame& parentFrame, float parentAlpha,
                              bool isCanvasRoot) {
    GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    RectTransform* rt = RectTransform::Of(object);
    // A root canvas takes the given frame as it is, a RectTransform resolves its own inside the
    // parent's, and a plain transform passes the parent's through.
    const UiFrame frame = isCanvasRoot ? parentFrame
                          : rt         ? rt->ResolveIn(parentFrame)
                                       : parentFrame.PassThrough(node);
    const CanvasGroup* group = rt ? rt->canvasGroup() : object.GetComponent<CanvasGroup>();
    float alpha = parentAlpha;
    if (group && group->enabled()) alpha *= group->alpha();
    // Alpha only multiplies on the way down, so a zero here hides the whole subtree. Written as a
    // negated test, it also stops on NaN.
    if (!(alpha > 0.0f)) return;  // nothing below shows

    const Graphic* graphic = rt ? rt->graphic() : nullptr;
    // Painted before the children, which therefore cover it.
    if (graphic && graphic->enabled()) PaintGraphic(*graphic, frame, alpha);
    for (Transform* child : node.children())
        PaintNode(*child, frame, alpha, false);
}

void CanvasPainter::PaintGraphic(const Graphic& graphic, const UiFrame& frame, float groupAlpha) {
    // The type name selects the cast; a graphic of another type adds nothing to the mesh.
    const std::string_view type = graphic.TypeName();
    const Shadow* shadow = EnabledShadowOn(graphic.gameObject());
    if (type == Image::kTypeName) {
        PaintImage(static_cast<const Image&>(graphic), frame, shadow, groupAlpha);
    } else if (type == Text::kTypeName) {
        PaintText(static_cast<const Text&>(graphic), frame, shadow, groupAlpha);
    }
}

void CanvasPainter::PaintImage(const Image& image, const UiFrame& frame, const Shadow* shadow,
                               float groupAlpha) {
    if (frame.rect.width == 0.0f || frame.rect.height == 0.0f) return;
    if (shadow) {
        const Color color = ShadowColor(*shadow, image, groupAlpha);
        // Tested apart from the image: a shadow that does not follow the graphic's alpha is still
        // drawn under a fully transparent image.
        if (color.a > 0.0f) {
            geometry_.AddImage(*mesh_, PlaneOf(frame, shadow->effectDistance()), image, frame.rect,
                               UiMesh::Pack(color));
        }
    }
    const float alpha = image.color().a * groupAlpha;
    // The group alpha is passed to Pack here, while the shadow's colour already contains it.
    if (alpha > 0.0f) {
        geometry_.AddImage(*mesh_, PlaneOf(frame, {0.0f, 0.0f}), image, frame.rect,
                           UiMesh::Pack(image.color(), groupAlpha));
    }
}

void CanvasPainter::PaintText(const Text& text, const UiFrame& frame, const Shadow* shadow,
                              float groupAlpha) {
    const FontAtlas* font = geometry_.font();
    if (!font || text.text().empty()) return;
    TextLayout::Box box;
    box.rect = frame.rect;
    box.fontSize = static_cast<float>(text.fontSize());
    box.alignment = text.alignment();
    // The absolute value keeps the size positive when the frame is mirrored vertically.
    box.pixelsPerUnit = std::abs(frame.scale.y) * pixelsPerUnit_.y;
    // Laid out once; the shadow and the text below share the result and differ only in plane and
    // colour.
    layout_.Lay(*font, text.text(), box);
    if (shadow) {
        const Color color = ShadowColor(*shadow, text, groupAlpha);
        if (color.a > 0.0f) {
            geometry_.AddText(*mesh_, PlaneOf(frame, shadow->effectDistance()), layout_, UiMesh::Pack(color));
        }
    }
    if (text.color().a * groupAlpha > 0.0f) {
        geometry_.AddText(*mesh_, PlaneOf(frame, {0.0f, 0.0f}), layout_,
                          UiMesh::Pack(text.color(), groupAlpha));
    }
}

// The offset is in canvas units and is added before the conversion to pixels, so the frame's own
// scale does not stretch it: at 0.5 pixels per unit, (2, -2) shifts the plane by (1, -1) pixels.
// The two axis vectors carry the frame's scale in pixels.
UiPlane CanvasPainter::PlaneOf(const UiFrame& frame, const glm::vec2& canvasOffset) const {
    const glm::vec2 origin = (frame.origin + canvasOffset) * pixelsPerUnit_;
    return {{origin.x, origin.y, 0.0f},
            {frame.scale.x * pixelsPerUnit_.x, 0.0f, 0.0f},
            {0.0f, frame.scale.y * pixelsPerUnit_.y, 0.0f}};
}

}  // namespace hex
