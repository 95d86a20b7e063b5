/*
 * Moves and fights with one pooled enemy object. The constructor fetches and prepares it, and
 * Update then drives everything from the frame tick. A timer calls DoReaction, which sets isInMove
 * and moveDir. That flag decides whether a frame walks the object or advances KeepAttack, whose
 * shot comes from the derived class's AttackEffect.
 */
#include "game/Enemies/EnemyUnit.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "game/Enemies/EnemyBekillProxy.h"
#include "game/Framework/ObjectPool.h"
#include "game/Snake/PlayerMgr.h"

namespace hexgame {

EnemyUnit::EnemyUnit(std::string_view templateName, float attackPreTime, float attackOverTime,
                     const glm::vec3& pos, const glm::quat& rot)
    : playerMgr(&PlayerMgr::Instance()), AttackPreTime(attackPreTime), AttackOverTime(attackOverTime) {
    unit = ObjectPool::Instance().Get(templateName);
    // Without a template, unit stays empty: Update then does nothing and Id gives 0.
    if (unit.Get() == nullptr) {
        hex::Log::Error("EnemyUnit: no enemy template \"{}\"", templateName);
        return;
    }
    SetUp(pos, rot);
}

void EnemyUnit::SetUp(const glm::vec3& pos, const glm::quat& rot) {
    hex::GameObject& object = *unit.Get();
    object.transform().SetPositionAndRotation(pos, rot);
    if (auto* collider = object.GetComponent<hex::Collider>()) collider->SetEnabled(true);
    auto* proxy = object.GetComponent<EnemyBekillProxy>();
    // A reused object may already carry the proxy, so one is added only when it is absent.
    if (proxy == nullptr) proxy = object.AddComponent<EnemyBekillProxy>();
    proxy->isWoring = true;
    if (hex::Transform* model = object.transform().GetChild(0))
        animator = model->gameObject().GetComponent<hex::Animator>();
    if (animator.Get() == nullptr)
        hex::Log::Warning("EnemyUnit \"{}\": no animator on child 0", object.name());
    // moveDir is still zero, so the enemy stands until its first reaction. RandomReactionTime
    // starts at 0, so the first frame with a positive delta triggers that reaction.
    isInMove = true;
    EmiiterPos = object.transform().Find(kEmitterChild);
    if (EmiiterPos.Get() == nullptr)
        hex::Log::Warning("EnemyUnit \"{}\": no child \"{}\"", object.name(), kEmitterChild);
}

std::int32_t EnemyUnit::Id() const {
    const hex::GameObject* object = unit.Get();
    return object == nullptr ? 0 : object->GetInstanceID();
}

void EnemyUnit::Update() {
    if (unit.Get() == nullptr) return;
    time += hex::Time::deltaTime();
    if (time > RandomReactionTime) {
        time = 0.0f;
        DoReaction();
        RandomReactionTime = hex::Random::Range(kMinReactionTime, kMaxReactionTime);
    }
    if (isInMove) {
        // World space is needed because the object itself is turned to face its path.
        unit.Get()->transform().Translate(moveDir * (hex::Time::deltaTime() * BaseSpeed), hex::Space::World);
    } else {
        KeepAttack();
    }
}

// Needs a live unit, which Update has checked. With the limits 4 and 10, a distance of 3 backs
// off, 7 stands and 12 closes in. Without a head the current mode simply continues.
void EnemyUnit::DoReaction() {
    hex::Transform* head = Head();
    if (head == nullptr) return;
    hex::Transform& self = unit.Get()->transform();
    const glm::vec3 headPosition = head->position();
    const float d = glm::distance(headPosition, self.position());
    // Returns before StopAttack, so a wind-up or recovery in progress survives repeated reactions
    // while the enemy stands.
    if (d > KeepDis && d < MaxAttackDis) {
        Trigger(kIdleTrigger);
        isInMove = false;
        return;
    }
    StopAttack();
    if (d < KeepDis) {
        isInMove = true;
        Trigger(kRunTrigger);
        LookAtHead(headPosition);
        self.Rotate(glm::vec3(0.0f, 1.0f, 0.0f), 180.0f, hex::Space::World);
        moveDir = hex::Normalize(self.position() - headPosition);
    } else if (d > MaxAttackDis) {
        isInMove = true;
        Trigger(kRunTrigger);
        LookAtHead(headPosition);
        moveDir = hex::Normalize(headPosition - self.position());
    }
}

void EnemyUnit::StopAttack() {
    // Recovery is cleared too, so an enemy that walks and then stands again can begin a wind-up at
    // once.
    overTime = 0.0f;
    isInPreAtack = false;
    preTime = 0.0f;
}

// Handles one phase per frame. With times of 0.5 and 0.7 the shot falls just after 0.5 s of
// wind-up, and the next wind-up starts once 0.7 s of recovery has run out.
void EnemyUnit::KeepAttack() {
    if (overTime > 0.0f) {
        overTime -= hex::Time::deltaTime();
        return;
    }
    if (!isInPreAtack) {
        StartAttack();
        return;
    }
    preTime += hex::Time::deltaTime();
    if (preTime > AttackPreTime) {
        AttackEffect();
        isInPreAtack = false;
        preTime = 0.0f;
        overTime = AttackOverTime;
    }
}

void EnemyUnit::StartAttack() {
    Trigger(kAttackTrigger);
    // The enemy turns only here; KeepAttack does not follow the head during the wind-up.
    if (hex::Transform* head = Head()) LookAtHead(head->position());
    preTime = 0.0f;
    isInPreAtack = true;
}

void EnemyUnit::Refresh() {
    if (hex::GameObject* object = unit.Get()) ObjectPool::Instance().Recycle(object, false);
}

hex::Transform* EnemyUnit::Target() const {
    hex::GameObject* object = unit.Get();
    if (object == nullptr || playerMgr == nullptr) return nullptr;
    // Picks the body part nearest to the enemy, whereas movement and facing use the head.
    return playerMgr->GetNearestBody(object->transform().position());
}

hex::Transform& EnemyUnit::Muzzle() const {
    if (hex::Transform* emitter = EmiiterPos.Get()) return *emitter;
    return unit.Get()->transform();
}

void EnemyUnit::Trigger(std::string_view name) {
    if (hex::Animator* anim = animator.Get()) anim->SetTrigger(name);
}

void EnemyUnit::LookAtHead(const glm::vec3& headPosition) {
    unit.Get()->transform().LookAt(headPosition);
}

hex::Transform* EnemyUnit::Head() const {
    return playerMgr == nullptr ? nullptr : playerMgr->SnakeHead();
}

}  // namespace hexgame
