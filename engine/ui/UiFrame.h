#pragma once
// Where one UI node lies on the canvas, as layout hands it to the node's children: the canvas
// position of the node's pivot, the scale accumulated down the tree (local scales multiply;
// rotation is not applied to UI), and the node's own rect in its local units, relative to its
// pivot. A child's anchors are fractions of `rect`; its local position is measured from the
// parent's pivot in the parent's local units.
#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace hex {

class Transform;

struct UiFrame {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
    UiRect rect;

    // A root canvas: the whole canvas (UiScreen::CanvasSize), pivot at its centre.
    static UiFrame Canvas();

    // The node's rect in canvas units.
    UiRect CanvasRect() const;
    // The frame of a child at a local position (x, y) with a local scale (x, y).
    UiFrame Place(const glm::vec2& localPosition, const glm::vec2& localScale, const UiRect& localRect) const;
    // The frame of a child that has no rect transform: it takes its parent's rect, moved and
    // scaled by its transform.
    UiFrame PassThrough(const Transform& child) const;
};

}  // namespace hex
