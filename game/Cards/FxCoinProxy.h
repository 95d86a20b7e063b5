#pragma once
// One coin of the gold burst: it pops out of the burst's start to a random point of a circle in
// the screen plane, then flies to the gold counter and goes back to the pool. Scaled time and the
// tweens' default easing.
//
// Distances and the speed are world units of a UI whose canvas is ten units tall (a camera-space
// canvas under an orthographic size of 5); our canvas positions are reference units, 192 to such
// a unit, so the burst keeps its intended size on the 1920-unit canvas.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace hex {
class Image;
struct PointerEventData;
}  // namespace hex

namespace hexgame {

class FxCoinProxy final : public hex::Component {
    HEX_COMPONENT(FxCoinProxy)

  public:
    static constexpr float kCanvasUnitsPerWorldUnit = 192.0f;
    static constexpr std::string_view kIconChild = "imgIcon";

    FxCoinProxy() = default;
    // A copy starts idle: no image found yet, no move running.
    FxCoinProxy(const FxCoinProxy& other) : hex::Component(other), speed(other.speed) {}

    hex::Image* imgCoin = nullptr;
    glm::vec3 spawnPos{0.0f};
    glm::vec3 flyPos{0.0f};
    glm::vec3 targetPos{0.0f};
    hex::TweenHandle tweener;
    // Set once the coin has reached its scatter point.
    bool canCollect = false;
    // Final flight speed, world units per second.
    float speed = 5.0f;

    // Shows the icon (atlas "UI") on "imgIcon", makes the coin not collectable yet and active.
    void SetData(std::string_view iconStr);
    // Places the coin at _spawnPos scaled by size and sends it to a random point at _radius
    // around it (world units); once there it flies to _targetPos.
    void Spawn(const glm::vec3& _spawnPos, const glm::vec3& _targetPos, float _radius, float size);
    // Flies to the target (only once the scatter point is reached); then ClearData.
    void Collect();
    // Stops the move and gives the coin back to the pool.
    void ClearData();
    // Pointer hook for the coin template: collects the coin early.
    void PointerEnter(const hex::PointerEventData& data);

  private:
    void ArriveAtScatterPoint();
};

}  // namespace hexgame
