/*
 * Fires one pooled arrow per attack, placed at the muzzle and handed to EnemyMgr's projectile
 * list, which owns and moves it from then on. Without a target or a pooled arrow the attack does
 * nothing.
 */
#include "game/Enemies/ArrowEnemy.h"

#include <memory>

#include "game/Enemies/Bullet.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Framework/ObjectPool.h"

namespace hexgame {

ArrowEnemy::ArrowEnemy(const glm::vec3& pos, const glm::quat& rot)
    : EnemyUnit(kTemplate, kAttackPreTime, kAttackOverTime, pos, rot) {}

void ArrowEnemy::AttackEffect() {
    hex::Transform* target = Target();
    if (target == nullptr) return;
    hex::GameObject* arrow = ObjectPool::Instance().Get(kArrowTemplate);
    if (arrow == nullptr) return;  // the loader has logged the missing template
    const hex::Transform& muzzle = Muzzle();
    // This must come before the Bullet is built, because its constructor measures the flight from
    // the arrow's current position.
    arrow->transform().SetPositionAndRotation(muzzle.position(), muzzle.rotation());
    EnemyMgr::Instance().bullets.push_back(std::make_unique<Bullet>(arrow, target->position()));
}

}  // namespace hexgame
