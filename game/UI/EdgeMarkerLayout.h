#pragma once
// Where an edge marker goes on the canvas: on the line from the head's place on the screen toward
// an enemy out of view, as far out as the frame lets it (the screen inside its safe insets), and
// never over a blocked rect (a HUD panel, the joystick): a line that would end in one stops just
// before it, so the marker still lies in the enemy's direction. All values are canvas units.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace hexgame {

class EdgeMarkerLayout {
  public:
    // Markers are squares of side 2 x halfSize, kept wholly inside the frame; no blockers.
    void Reset(const hex::UiRect& frame, float halfSize);
    // A rect no marker may overlap.
    void Block(const hex::UiRect& rect);

    // The marker's centre toward `toward`, seen from `from`; none when the two are one point or
    // when the blocked rects leave no room on that line.
    std::optional<glm::vec2> Place(const glm::vec2& from, const glm::vec2& toward) const;

  private:
    // The first blocked rect (grown by the marker's half size) that holds a point, or null.
    const hex::UiRect* BlockerAt(const glm::vec2& point) const;

    hex::UiRect inner_;  // where a marker's centre may lie
    float halfSize_ = 0.0f;
    std::vector<hex::UiRect> blocked_;
};

}  // namespace hexgame
