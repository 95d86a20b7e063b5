#pragma once
// The archer: winds up for AttackPreTime and shoots an arrow at the snake part nearest to it.
#include "game/Enemies/EnemyUnit.h"

namespace hexgame {

class ArrowEnemy final : public EnemyUnit {
  public:
    static constexpr std::string_view kTemplate = "Villain_Bow";
    static constexpr std::string_view kArrowTemplate = "Arrow";
    static constexpr float kAttackPreTime = 1.033f;
    static constexpr float kAttackOverTime = 0.7f;

    ArrowEnemy(const glm::vec3& pos, const glm::quat& rot);

    void AttackEffect() override;
    HitCause Shot() const override { return HitCause::Arrow; }
};

}  // namespace hexgame
