#pragma once
// A laser bolt: flies straight and level at 8 x the horizontal part of the unit direction to the
// aim point. Only the snake stops it: the impact flash is left on the part hit, turned out of
// the side that was struck, and the bolt goes dark until its age runs out.
#include "game/Enemies/BaseBullet.h"

namespace hexgame {

class Laser final : public BaseBullet {
  public:
    static constexpr int H_Speed = 8;
    static constexpr std::string_view kImpactFolder = "FX";
    static constexpr std::string_view kImpactName = "Laser_Red_Medium_Impact";
    static constexpr float kImpactScale = 3.0f;

    // laser is the pooled object already placed at the muzzle; Pos the aim point.
    Laser(hex::GameObject* laser, const glm::vec3& Pos);

    void UpdateMove() override;
    void AttackEffect(hex::Transform* hitTr, const glm::vec3& hitPoint) override;

    // Where the impact flash looks: out of the side of hitTr that hitPoint lies on.
    static glm::vec3 ImpactLookTarget(const hex::Transform& hitTr, const glm::vec3& hitPoint);

  private:
    static void ShowImpact(hex::Transform& hitTr, const glm::vec3& hitPoint);
};

}  // namespace hexgame
