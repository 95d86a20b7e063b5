#pragma once
// The battle screen's markers toward the enemies out of view: for each of the kMost nearest
// (by distance from the head in the world) an arrowhead at the screen's edge, pointing the way
// from the head to it, in its kind's colour (archers amber, laser shooters teal), the nearer the
// more opaque. EdgeMarkerLayout keeps them off the HUD panels and the joystick. Controls:
// "Root/EdgeMarkers/0" .. "/4" (images), blocked rects: the HUD's panels that are shown.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "game/Enemies/HitSource.h"
#include "game/UI/EdgeMarkerLayout.h"
#include "game/UI/PointerSprite.h"

namespace hex {
class GameObject;
class Image;
class RectTransform;
struct Sprite;
}  // namespace hex

namespace hexgame {

class BaseWindow;

class EdgeMarkers {
  public:
    static constexpr std::size_t kMost = 5;
    // Canvas units: the marker's half side and its distance from the screen's edge.
    static constexpr float kHalfSize = 34.0f;
    static constexpr float kEdgeMargin = 14.0f;
    // Opacity from the nearest out of view (kNear world units, or less) to the farthest (kFar).
    static constexpr float kNear = 6.0f;
    static constexpr float kFar = 20.0f;
    static constexpr float kNearAlpha = 1.0f;
    static constexpr float kFarAlpha = 0.35f;

    void Bind(BaseWindow& window);
    // Once a frame while their group ("Root/EdgeMarkers") is shown: the markers placed.
    void Update();

    // A kind's colour, by the shot it fires, at the opacity of its distance from the head.
    static hex::Color Tint(HitCause shot, float distance);

  private:
    struct Target {
        glm::vec2 canvas{0.0f};
        float distance = 0.0f;
        HitCause shot = HitCause::Unknown;
    };
    void FindTargets(const glm::vec3& head);
    void BlockTheHud();
    void Show(std::size_t index, const Target& target, const glm::vec2& from);
    void Hide(std::size_t index);
    const std::shared_ptr<const hex::Sprite>& Arrowhead(int step);

    hex::GameObject* group_ = nullptr;
    std::array<hex::Image*, kMost> images_{};
    std::array<hex::RectTransform*, kMost> rects_{};
    std::array<int, kMost> shownStep_{};
    std::vector<hex::RectTransform*> blockers_;
    std::vector<Target> targets_;
    EdgeMarkerLayout layout_;
    std::array<std::shared_ptr<const hex::Sprite>, PointerSprite::kSteps> arrowheads_{};
};

}  // namespace hexgame
