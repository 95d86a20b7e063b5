/*
 * Turns each attack of the base cycle into one bolt. The base class runs the timing and calls
 * AttackEffect, which picks a target, plays the flash and hands a new Laser to EnemyMgr's bullets,
 * which owns it.
 */
#include "game/Enemies/LaserEnemy.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/Laser.h"
#include "game/Framework/ObjectPool.h"

namespace hexgame {

LaserEnemy::LaserEnemy(const glm::vec3& pos, const glm::quat& rot)
    : EnemyUnit(kTemplate, kAttackPreTime, kAttackOverTime, pos, rot) {
    hex::GameObject* object = unit.Get();
    if (object == nullptr) return;
    if (hex::Transform* flash = object->transform().Find(kMuzzleFlashPath))
        particleSystem = flash->gameObject().GetComponent<hex::ParticleSystem>();
    if (particleSystem.Get() == nullptr)
        hex::Log::Warning("LaserEnemy \"{}\": no muzzle flash at \"{}\"", object->name(), kMuzzleFlashPath);
}

void LaserEnemy::AttackEffect() {
    hex::Transform* target = Target();
    // With no target there is neither flash nor bolt, yet the base cycle still goes into recovery.
    if (target == nullptr) return;
    if (hex::ParticleSystem* flash = particleSystem.Get()) flash->Play();
    hex::GameObject* bolt = ObjectPool::Instance().Get(kLaserTemplate);
    if (bolt == nullptr) return;  // the loader has logged the missing template
    const hex::Transform& muzzle = Muzzle();
    // Must come before the Laser is built, because its constructor takes the flight direction from
    // the bolt's current position.
    bolt->transform().SetPositionAndRotation(muzzle.position(), muzzle.rotation());
    EnemyMgr::Instance().bullets.push_back(std::make_unique<Laser>(bolt, target->position()));
}

}  // namespace hexgame
