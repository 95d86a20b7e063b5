/*
 * Computes where UI nodes lie on the canvas by composing frames downward: the root frame covers
 * the whole canvas, and each child frame is derived from its parent's origin and scale.
 */
#include "engine/ui/UiFrame.h"

#include <glm/common.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/UiScreen.h"

namespace hex {

UiFrame UiFrame::Canvas() {
    const glm::vec2 size = UiScreen::CanvasSize();
    return {size * 0.5f, glm::vec2(1.0f), UiRect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}};
}

UiRect UiFrame::CanvasRect() const {
    // A negative scale mirrors the rect; min/max keep it well formed.
    const glm::vec2 a = origin + scale * rect.min();
    // With origin 100, scale -2 and a rect from 0 to 50, the corners land at 100 and 0, so min/max
    // gives 0 to 100.
    const glm::vec2 b = origin + scale * rect.max();
    return UiRect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

UiFrame UiFrame::Place(const glm::vec2& localPosition, const glm::vec2& localScale,
                       const UiRect& localRect) const {
    return {origin + scale * localPosition, scale * localScale, localRect};
}

UiFrame UiFrame::PassThrough(const Transform& child) const {
    const glm::vec3& p = child.localPosition();
    const glm::vec3& s = child.localScale();
    // The rect goes on unscaled because it stays in local units; the child's scale enters through
    // the frame. z is ignored.
    return Place({p.x, p.y}, {s.x, s.y}, rect);
}

}  // namespace hex
