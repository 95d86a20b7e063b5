#pragma once
// The behaviour of one living enemy: every 1 to 2 s it reacts to the distance of the snake head
// (back off inside KeepDis, close in beyond MaxAttackDis, stand between them); while standing it
// runs the attack cycle ready -> winding up (AttackPreTime) -> shot -> recovering
// (AttackOverTime). The scene object is pooled and reused; the unit is new for every spawn.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/visual/Animator.h"
#include "game/Enemies/HitSource.h"
#include "game/Framework/RecycledMemory.h"

namespace hexgame {

class PlayerMgr;

class EnemyUnit : public RecycledMemory {
  public:
    static constexpr float KeepDis = 4.0f;
    static constexpr float MaxAttackDis = 10.0f;
    static constexpr float BaseSpeed = 1.0f;
    static constexpr float kMinReactionTime = 1.0f;
    static constexpr float kMaxReactionTime = 2.0f;

    static constexpr std::string_view kEmitterChild = "EmiiterPos";
    static constexpr std::string_view kRunTrigger = "Run";
    static constexpr std::string_view kIdleTrigger = "Idle";
    static constexpr std::string_view kAttackTrigger = "Attack";

    virtual ~EnemyUnit() = default;
    EnemyUnit(const EnemyUnit&) = delete;
    EnemyUnit& operator=(const EnemyUnit&) = delete;

    hex::Ref<hex::GameObject> unit;
    hex::Ref<hex::Animator> animator;
    float time = 0.0f;
    float RandomReactionTime = 0.0f;
    hex::Ref<hex::Transform> EmiiterPos;
    glm::vec3 moveDir{0.0f};
    PlayerMgr* playerMgr = nullptr;
    bool isInMove = true;
    bool isInPreAtack = false;
    float AttackPreTime = 0.0f;
    float preTime = 0.0f;
    float AttackOverTime = 0.0f;
    float overTime = 0.0f;

    // The shot.
    virtual void AttackEffect() = 0;
    // What the kind shoots, which also names the kind (its edge marker's colour).
    virtual HitCause Shot() const = 0;

    // Once per frame: the reaction when due, then walking or the attack cycle.
    void Update();
    // The object back to the framework pool, parent kept.
    void Refresh();

    // The object's instance id, 0 when the template could not be had.
    std::int32_t Id() const;
    bool HasUnit() const { return unit.Get() != nullptr; }

    void DoReaction();
    void StopAttack();
    void KeepAttack();
    void StartAttack();

  protected:
    // Takes the kind's template from the pool and sets the enemy up at pos facing rot.
    EnemyUnit(std::string_view templateName, float attackPreTime, float attackOverTime, const glm::vec3& pos,
              const glm::quat& rot);

    // The snake part the shot aims at; null when there is none.
    hex::Transform* Target() const;
    // Where shots start: EmiiterPos, or the object itself when the child is missing.
    hex::Transform& Muzzle() const;

  private:
    void SetUp(const glm::vec3& pos, const glm::quat& rot);
    void Trigger(std::string_view name);
    void LookAtHead(const glm::vec3& headPosition);
    hex::Transform* Head() const;
};

}  // namespace hexgame
