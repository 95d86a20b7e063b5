#pragma once
// The sensor in front of the snake's mouth (a trigger volume on the head template): when an enemy
// enters it, the head opens its mouth (PlayerMgr::EatAnim, the animator trigger "Eat"), at most
// once every CD seconds. `time` counts down every frame, below zero too, and is set to CD by each
// opening.
#include <string_view>

#include "engine/core/Component.h"

namespace hexgame {

class SnakeMouthOpenProxy final : public hex::Component {
    HEX_COMPONENT(SnakeMouthOpenProxy)

  public:
    static constexpr float CD = 0.3f;
    static constexpr std::string_view kEnemyLayer = "Enemy";

    SnakeMouthOpenProxy() = default;
    SnakeMouthOpenProxy(const SnakeMouthOpenProxy&) = default;

    // Seconds until the mouth may open again.
    float time = 0.0f;

    void Update() override;
    void OnTriggerEnter(hex::Collider& other) override;
};

}  // namespace hexgame
