/*
 * Turns anchors, size and pivot into a node's frame on the canvas, and keeps that layout and the
 * node's Transform in step. FrameOf climbs to the root canvas, then resolves each node on the way
 * back down, so a parent's frame is ready before its child needs it. Resolving is not a pure read:
 * it can move a Transform or rewrite anchoredPosition_, and lastLocal_ tells which side changed
 * last. Beside the layout, lookups of the node's graphic and canvas group are kept until marked
 * dirty, and template fields are checked after reading.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiScreen.h"

namespace hex {
namespace {

bool IsFinite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

// The graphic and canvas group references are not copied, since they point at components of the
// other object.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      pivot_(other.pivot_),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      lastLocal_(other.lastLocal_),
      area_(other.area_) {}

glm::vec2 RectTransform::anchoredPosition() {
    // Resolving first picks up a move made directly on the Transform, which would otherwise be
    // missing from the returned value.
    FrameOf(transform());
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position) {
    anchoredPosition_ = position;
    // The Transform has not moved since: this value decides, and is written through at once so
    // that reading the Transform right after sees it.
    const glm::vec3& local = transform().localPosition();
    // Without this, an earlier direct move of the Transform would look newer in SyncPosition and
    // overwrite the position just set.
    lastLocal_ = {local.x, local.y};
    FrameOf(transform());
}

void RectTransform::Stretch() {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {0.0f, 0.0f};
}

UiRect RectTransform::rect() {
    return Frame().rect;
}

UiRect RectTransform::CanvasRect() {
    return Frame().CanvasRect();
}

UiRect RectTransform::ScreenRect() {
    const UiRect r = CanvasRect();
    return UiRect::FromMinMax(UiScreen::CanvasToScreen(r.min()), UiScreen::CanvasToScreen(r.max()));
}

// Anchors that put the node on the wanted part of the screen, in the parent's rect.
void RectTransform::FitArea(const UiFrame& parent) {
    const UiRect wanted = area_ == RectArea::Layout
                              ? UiScreen::LayoutArea()
                              : UiRect{0.0f, 0.0f, UiScreen::CanvasSize().x, UiScreen::CanvasSize().y};
    // The parent's rect at rest (its scale left out): a window that scales in carries the node
    // with it, and at rest the node covers exactly the wanted area.
    const UiRect in{parent.origin.x + parent.rect.x, parent.origin.y + parent.rect.y, parent.rect.width,
                    parent.rect.height};
    // Guards the divisions below; the negated test also catches NaN. The node then keeps the
    // anchors it has.
    if (!(in.width > 0.0f) || !(in.height > 0.0f)) return;
    // Anchors may leave [0, 1]: with the parent starting at 100 and 800 wide, a wanted span of 0
    // to 1000 gives -0.125 and 1.125.
    anchorMin_ = (wanted.min() - in.min()) / in.size();
    anchorMax_ = (wanted.max() - in.min()) / in.size();
    sizeDelta_ = glm::vec2(0.0f);
    pivot_ = glm::vec2(0.5f);
    anchoredPosition_ = glm::vec2(0.0f);
    const glm::vec3& local = transform().localPosition();
    // Makes the fitted anchors win over any direct move of the Transform.
    lastLocal_ = {local.x, local.y};
}

UiFrame RectTransform::ResolveIn(const UiFrame& parent) {
    if (area_ != RectArea::Anchors) FitArea(parent);
    const glm::vec2 parentSize = parent.rect.size();
    // Anchors 0.25 and 0.75 in a parent 400 wide, with a sizeDelta of 20, give a width of 220.
    // With equal anchors the size is sizeDelta alone.
    const glm::vec2 size = sizeDelta_ + (anchorMax_ - anchorMin_) * parentSize;
    const glm::vec2 anchorPoint =
        parent.rect.min() + (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_) * parentSize;
    const glm::vec2 local = SyncPosition(anchorPoint);
    const glm::vec3& scale = transform().localScale();
    // The rect is relative to the pivot, which lies at the node's local origin: width 220 and
    // pivot 0.5 start it at -110.
    return parent.Place(local, {scale.x, scale.y},
                        UiRect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y});
}

glm::vec2 RectTransform::SyncPosition(const glm::vec2& anchorPoint) {
    Transform& t = transform();
    glm::vec3 local = t.localPosition();
    const glm::vec2 current(local.x, local.y);
    // Exact comparison works because lastLocal_ holds the very value last seen or written. With
    // the anchor point at 50, a Transform moved to 75 turns anchoredPosition_ into 25; unmoved, an
    // anchoredPosition_ of 10 puts it at 60.
    if (current != lastLocal_) {
        anchoredPosition_ = current - anchorPoint;
        lastLocal_ = current;
        return current;
    }
    const glm::vec2 wanted = anchoredPosition_ + anchorPoint;
    // Writes only on a real change, and leaves z as it was.
    if (wanted != current) {
        local.x = wanted.x;
        local.y = wanted.y;
        t.SetLocalPosition(local);
    }
    lastLocal_ = wanted;
    return wanted;
}

UiFrame RectTransform::FrameOf(Transform& node) {
    return FrameBelow(node, Canvas::RootNodeOf(node));
}

// Recursion ends at canvasNode, or at a node without a parent when canvasNode is null. Nodes
// without a RectTransform hand the parent's frame on through PassThrough.
UiFrame RectTransform::FrameBelow(Transform& node, const Transform* canvasNode) {
    if (&node == canvasNode) return UiFrame::Canvas();
    const UiFrame parent = node.parent() ? FrameBelow(*node.parent(), canvasNode) : UiFrame::Canvas();
    RectTransform* rt = Of(node.gameObject());
    return rt ? rt->ResolveIn(parent) : parent.PassThrough(node);
}

RectTransform* RectTransform::Of(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->TypeName() == kTypeName) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

Graphic* RectTransform::graphic() {
    if (partsDirty_) RefreshParts();
    return graphic_.Get();
}

CanvasGroup* RectTransform::canvasGroup() {
    if (partsDirty_) RefreshParts();
    return group_.Get();
}

// Needed when a graphic or canvas group is added to the object; until then the accessors return
// what the last refresh found.
void RectTransform::MarkPartsDirty(const GameObject& object) {
    if (RectTransform* rt = Of(object)) rt->partsDirty_ = true;
}

void RectTransform::RefreshParts() {
    graphic_ = nullptr;
    group_ = nullptr;
    for (const auto& c : gameObject().components()) {
        // The first match in component order wins. The cast accepts classes derived from Graphic,
        // which a type name comparison as in Of would not.
        if (!graphic_) graphic_ = dynamic_cast<Graphic*>(c.get());
        if (!group_) group_ = dynamic_cast<CanvasGroup*>(c.get());
    }
    partsDirty_ = false;
}

void RectTransform::Awake() {
    partsDirty_ = true;
    FrameOf(transform());
}

void RectTransform::Fields(FieldVisitor& v) {
    v("anchoredPosition", anchoredPosition_);
    v("sizeDelta", sizeDelta_);
    v("pivot", pivot_);
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    // Set from area_ before the visit, so a visitor that writes sees the current mode; after one
    // that reads, OnFieldsRead turns the text back into area_.
    areaText_ = area_ == RectArea::Layout ? "layout" : area_ == RectArea::Screen ? "screen" : "";
    v("area", areaText_);
}

void RectTransform::OnFieldsRead(std::string_view source) {
    const auto repair = [&](std::string_view field, glm::vec2& value, const glm::vec2& fallback) {
        if (IsFinite(value)) return;
        Log::Error("{}: RectTransform.{} is not a finite number pair; using ({}, {})", source, field,
                   fallback.x, fallback.y);
        value = fallback;
    };
    area_ = areaText_ == "layout"   ? RectArea::Layout
            : areaText_ == "screen" ? RectArea::Screen
                                    : RectArea::Anchors;
    if (!areaText_.empty() && area_ == RectArea::Anchors)
        Log::Error("{}: RectTransform.area \"{}\" is neither \"layout\" nor \"screen\"; the anchors decide",
                   source, areaText_);
    repair("anchoredPosition", anchoredPosition_, {0.0f, 0.0f});
    repair("sizeDelta", sizeDelta_, {100.0f, 100.0f});
    repair("pivot", pivot_, {0.5f, 0.5f});
    repair("anchorMin", anchorMin_, {0.5f, 0.5f});
    repair("anchorMax", anchorMax_, {0.5f, 0.5f});
    // Runs after the repairs because a NaN would slip through this comparison. A minimum of 0.6
    // with a maximum of 0.2 becomes 0.6 for both, so the anchors never contribute a negative size.
    for (int axis = 0; axis < 2; ++axis) {
        if (anchorMin_[axis] > anchorMax_[axis]) {
            Log::Error(
                "{}: RectTransform anchorMin {} exceeds anchorMax {} on axis {}; using anchorMax = anchorMin",
                source, anchorMin_[axis], anchorMax_[axis], axis == 0 ? "x" : "y");
            anchorMax_[axis] = anchorMin_[axis];
        }
    }
}

}  // namespace hex
