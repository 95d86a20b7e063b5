#pragma once
// An axis-aligned rectangle: x, y is the lower-left corner (y grows upward, as on the canvas and
// in screen pixels). Contains is half-open, so two rects that share an edge never both claim a
// point on it.
#include <glm/vec2.hpp>

namespace hex {

struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static UiRect FromMinMax(const glm::vec2& min, const glm::vec2& max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    bool Contains(const glm::vec2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }

    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace hex
