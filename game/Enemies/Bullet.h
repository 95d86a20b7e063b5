#pragma once
// An arrow: a ballistic arc that comes down on the aim point after its flight time T at the
// horizontal speed H_Speed. Its age starts at T, so it is recycled lifetime - T after the shot.
// It sticks in the snake part it hits (reporting the hit) or in the ground; anything else it
// flies through.
#include "game/Enemies/BaseBullet.h"

namespace hexgame {

class Bullet final : public BaseBullet {
  public:
    static constexpr int H_Speed = 8;
    static constexpr float G = 15.0f;
    static constexpr std::string_view kTrailChild = "Trail";
    static constexpr std::string_view kShadowChild = "arrow_Shadow";

    // Arrow is the pooled object already placed at the muzzle; Pos the aim point.
    Bullet(hex::GameObject* Arrow, const glm::vec3& Pos);

    hex::Ref<hex::GameObject> trail;
    hex::Ref<hex::GameObject> shadow;

    void UpdateMove() override;
    void AttackEffect(hex::Transform* hitTr, const glm::vec3& hitPoint) override;

  private:
    static hex::GameObject* Child(hex::Transform& parent, std::string_view name);
    void StickInSnake(hex::Transform& hitTr);
    void StickInGround();
};

}  // namespace hexgame
