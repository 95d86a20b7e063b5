#pragma once
// A flying enemy shot: plain object driving a pooled scene object. The enemy manager owns the
// list of shots and advances it every frame with BulletsUpdate; contacts recorded by the
// object's BulletProxy during the physics step are acted upon in the following frame ticks.
// A shot reports at most one hit: once stopped it only ages until it is recycled.
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/Enemies/BulletProxy.h"
#include "game/Enemies/HitSource.h"
#include "game/Framework/RecycledMemory.h"
#include "game/Framework/RefEnemy.h"

namespace hexgame {

class BaseBullet : public RecycledMemory {
  public:
    static constexpr std::string_view kSnakeBodyLayer = "SnakeBody";
    static constexpr std::string_view kSnakeHeadLayer = "SnakeHead";
    static constexpr std::string_view kGroundLayer = "Ground";

    virtual ~BaseBullet() = default;
    BaseBullet(const BaseBullet&) = delete;
    BaseBullet& operator=(const BaseBullet&) = delete;

    const RefEnemy* refEnemy = nullptr;
    hex::Ref<hex::GameObject> Obj;
    hex::Ref<BulletProxy> bulletProxy;
    hex::Ref<hex::BoxCollider> boxCollider;
    hex::Ref<hex::Transform> Trans;
    // Age, compared with the shots' lifetime.
    float time = 0.0f;
    // Velocity in units per second.
    glm::vec3 V{0.0f};
    bool isStopMove = false;
    // The kind of shot and its muzzle, sent with the hit it reports.
    HitSource source;

    virtual void UpdateMove() = 0;
    // Reacts to the recorded contact; which layers count is the kind's business.
    virtual void AttackEffect(hex::Transform* hitTr, const glm::vec3& hitPoint) = 0;

    // BaseDamage + LvUpDamege x the level index, read now.
    std::int32_t damage() const;
    void TimeCount();
    // Back to the pool (detached from whatever it stuck in), contact and collider off.
    void Recycle();

    // One frame for every shot in list order: ages each, recycles and removes those whose age
    // reached maxTime, moves the others and lets them react to their latest contact.
    static void BulletsUpdate(std::vector<std::unique_ptr<BaseBullet>>& bullets, float maxTime);
    // Recycles every shot and empties the list.
    static void RecycleAll(std::vector<std::unique_ptr<BaseBullet>>& bullets);

  protected:
    // Takes the object's proxy and box collider (adding them when missing), scale 1.
    explicit BaseBullet(hex::GameObject* obj, HitCause cause);

    void SetColliderEnabled(bool enabled);
    // Stops the flight after a hit it reacts to: no more moves, no more contacts.
    void StopMove();
    static bool IsSnake(const hex::Transform& tr);
    void ReportHit(hex::Transform* hitTr) const;
};

}  // namespace hexgame
