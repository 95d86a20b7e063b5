#pragma once
// The enemy's kill trigger: the first touch of the snake head posts DestoryEnemy with the enemy
// object's id and disarms the trigger until the object is reused for a new enemy.
#include "engine/core/Component.h"

namespace hexgame {

class EnemyBekillProxy final : public hex::Component {
    HEX_COMPONENT(EnemyBekillProxy)

  public:
    static constexpr std::string_view kHeadLayer = "SnakeHead";

    EnemyBekillProxy() = default;
    EnemyBekillProxy(const EnemyBekillProxy&) = default;

    bool isWoring = true;

    void Fields(hex::FieldVisitor& v) override;
    void OnTriggerEnter(hex::Collider& other) override;
};

}  // namespace hexgame
