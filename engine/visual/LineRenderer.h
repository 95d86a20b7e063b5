#pragma once
// A polyline with colours and widths blended from its first point to its last. Points are in
// world space, or in the object's local space when useWorldSpace is false. Template fields:
// startColor, endColor, startWidth, endWidth, useWorldSpace, loop, and positions as a flat list
// [x0, y0, z0, x1, ...].
#include <glm/vec3.hpp>

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace hex {

class LineRenderer final : public Component {
    HEX_COMPONENT(LineRenderer)

  public:
    Color startColor = Color::white;
    Color endColor = Color::white;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points are at the origin; fewer drops the last ones.
    void SetPositionCount(int count);
    const std::vector<glm::vec3>& positions() const { return positions_; }
    void SetPositions(const std::vector<glm::vec3>& positions) { positions_ = positions; }
    // Out-of-range indices are ignored (set) or read as the origin (get).
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    // The i-th point in world space, whichever space the points are kept in.
    glm::vec3 WorldPosition(int index) const;

    void Fields(FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;

  private:
    std::vector<glm::vec3> positions_;
    int strayNumbers_ = 0;  // numbers past the last whole x, y, z of a template's list
};

}  // namespace hex
