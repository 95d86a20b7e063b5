#pragma once
// A bomb that falls straight down from 10 units above its aim point onto a red marker on the
// ground, in reactionTime seconds (shorter at higher levels), and damages every snake collider
// inside the explosion's sphere, once per collider.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/Enemies/LaunchCore.h"

namespace hexgame {

class Missile final : public LaunchCore {
  public:
    static constexpr float ReactionTime = 2.0f;
    static constexpr float BaseDamageRangeObjAnimTime = 4.0f;
    static constexpr std::int32_t kDamage = 100;
    static constexpr glm::vec3 kCenterOffset{0.0f, 0.3f, 0.0f};
    static constexpr glm::vec3 kUpOffset{0.0f, 10.0f, 0.0f};
    static constexpr std::string_view kBombName = "bomb";
    static constexpr std::string_view kMarkerName = "front sight";
    static constexpr std::string_view kTrailChild = "Trail";
    static constexpr std::string_view kExplosionFolder = "FX";
    static constexpr std::string_view kExplosionName = "explosion_stylized_medium_originalFire";

    Missile() = default;

    float timer = 0.0f;
    hex::Ref<hex::GameObject> MissileObj;
    glm::vec3 centerPos{0.0f};
    glm::vec3 UpPos{0.0f};
    hex::Ref<hex::GameObject> DamageRangeObj;
    std::int32_t damage = kDamage;

    // The fall time: (10 / (L + 10)) x ReactionTime, L the level index.
    static float reactionTime();

    void LaunchStrike() override;
    bool LaunchUpdate() override;
    void LaunchInit(const glm::vec3& pos) override;
    std::unique_ptr<LaunchCore> Clone() const override;

  private:
    Missile(const Missile&) = default;

    void PutAwayBombAndMarker();
    // The explosion effect at the impact point; null when its template is missing.
    static hex::GameObject* ShowExplosion(const glm::vec3& at);
    void DamageSnakeInside(const hex::GameObject& explosion) const;
};

}  // namespace hexgame
