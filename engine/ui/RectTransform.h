#pragma once
// The 2D layout of a UI node, beside its (3D) Transform. Values are in reference units (see
// UiScreen) and fractions of the parent's rect:
//   size            = sizeDelta + (anchorMax - anchorMin) * parent size
//   anchor point    = the point between the anchors, interpolated by the pivot
//   anchoredPosition = position of this node's pivot relative to that anchor point
// A root canvas is the whole canvas; a node without a RectTransform takes its parent's rect.
//
// Design note — one position, two views. Tweens and game code move UI through the Transform's
// local position (the pivot relative to the parent's pivot), layouts set anchoredPosition. Both
// stay in step lazily: whenever the layout of this node is resolved (any rect query, the
// pointer raycast, the renderer) it compares the Transform's local x, y with the value it last
// wrote or saw. Changed means the Transform was moved, and anchoredPosition follows; unchanged
// means anchoredPosition (or the parent's size) decides, and the Transform is written. z and
// the local scale belong to the Transform; scale applies to the node and its children.
// Before the first resolve the Transform counts as untouched at (0, 0): a template sets the
// anchoredPosition of a UI node, not its "position".
//
// Defaults: a 100 x 100 node centred in its parent (anchors and pivot at 0.5). Template fields:
// "anchoredPosition", "sizeDelta", "pivot", "anchorMin", "anchorMax", and "area": "layout" makes
// the node cover the screen's layout area (UiScreen: inside the notch, a portrait column on a
// landscape screen) and "screen" the whole screen, whatever its parent covers; its anchors and
// size then follow the screen each time it is laid out.
#include <glm/vec2.hpp>

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiRect.h"

namespace hex {

class CanvasGroup;
class GameObject;
class Graphic;

// What a node covers regardless of its anchors.
enum class RectArea { Anchors = 0, Layout, Screen };

class RectTransform final : public Component {
    HEX_COMPONENT(RectTransform)

  public:
    RectTransform() = default;
    // Copies the layout; the copy finds its own graphic and group.
    RectTransform(const RectTransform& other);

    glm::vec2 anchoredPosition();
    void SetAnchoredPosition(const glm::vec2& position);
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const glm::vec2& size) { sizeDelta_ = size; }
    const glm::vec2& pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& pivot) { pivot_ = pivot; }
    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    void SetAnchorMin(const glm::vec2& anchor) { anchorMin_ = anchor; }
    void SetAnchorMax(const glm::vec2& anchor) { anchorMax_ = anchor; }
    void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    // Anchors at the parent's corners, no inset: the node covers its parent.
    void Stretch();
    RectArea area() const { return area_; }
    void SetArea(RectArea area) { area_ = area; }

    // This node's rect in its local units, relative to its pivot.
    UiRect rect();
    // In canvas reference units and in screen pixels.
    UiRect CanvasRect();
    UiRect ScreenRect();
    UiFrame Frame() { return FrameOf(transform()); }

    // Lays this node out inside its parent's frame (and brings the two positions in step).
    UiFrame ResolveIn(const UiFrame& parent);

    // The frame of any node, walking up to its root canvas.
    static UiFrame FrameOf(Transform& node);
    // The object's rect transform, found by type name (no cast: this runs per node per raycast).
    static RectTransform* Of(const GameObject& object);

    // The graphic and the canvas group on the same object (enabled or not), cached.
    Graphic* graphic();
    CanvasGroup* canvasGroup();
    // Graphics and canvas groups call this when they wake or go, so the cache is rebuilt.
    static void MarkPartsDirty(const GameObject& object);

    void Awake() override;
    void Fields(FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;

  private:
    static UiFrame FrameBelow(Transform& node, const Transform* canvasNode);
    glm::vec2 SyncPosition(const glm::vec2& anchorPoint);
    void FitArea(const UiFrame& parent);
    void RefreshParts();

    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 lastLocal_{0.0f};  // the Transform's local x, y as last written or seen
    RectArea area_ = RectArea::Anchors;
    std::string areaText_;  // the template's "area", read by OnFieldsRead

    Ref<Graphic> graphic_;
    Ref<CanvasGroup> group_;
    bool partsDirty_ = true;
};

}  // namespace hex
