#pragma once
// The laser shooter: a short wind-up, a muzzle flash and a level laser bolt at the snake part
// nearest to it.
#include "engine/core/Ref.h"
#include "engine/visual/ParticleSystem.h"
#include "game/Enemies/EnemyUnit.h"

namespace hexgame {

class LaserEnemy final : public EnemyUnit {
  public:
    static constexpr std::string_view kTemplate = "Villain_Laser";
    static constexpr std::string_view kLaserTemplate = "Laser_Red_Medium_Projectile";
    static constexpr std::string_view kMuzzleFlashPath = "EmiiterPos/Laser_Red_Medium_MuzzleFlare";
    static constexpr float kAttackPreTime = 0.5f;
    static constexpr float kAttackOverTime = 0.7f;

    LaserEnemy(const glm::vec3& pos, const glm::quat& rot);

    hex::Ref<hex::ParticleSystem> particleSystem;

    void AttackEffect() override;
    HitCause Shot() const override { return HitCause::Laser; }
};

}  // namespace hexgame
