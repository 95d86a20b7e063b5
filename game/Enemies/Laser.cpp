/*
 * Launches a bolt with a fixed level velocity, moves it each frame, and on touching the snake
 * leaves a flash, reports the hit and hides the bolt.
 */
#include "game/Enemies/Laser.h"

#include "engine/core/Math.h"
#include "engine/loop/Time.h"
#include "game/Framework/ObjectPool.h"
#include "game/World/FxProxy.h"

namespace hexgame {

Laser::Laser(hex::GameObject* laser, const glm::vec3& Pos) : BaseBullet(laser, HitCause::Laser) {
    if (!Trans) return;
    // Normalised before the height is dropped, so a steep aim flies slower: 3 along x and 4 down
    // give (0.6, -0.8, 0) and V = (4.8, 0, 0).
    const glm::vec3 n = hex::Normalize(Pos - Trans->position());
    const float speed = static_cast<float>(H_Speed);
    V = glm::vec3(n.x * speed, 0.0f, n.z * speed);
    Trans->LookAt(Trans->position() + V);
    if (bulletProxy) bulletProxy->Hit = nullptr;
    isStopMove = false;
    SetColliderEnabled(true);
}

void Laser::UpdateMove() {
    if (isStopMove || !Trans) return;
    // V is a world direction; moving in local space would turn it by the bolt's own rotation
    // again.
    Trans->Translate(V * hex::Time::deltaTime(), hex::Space::World);
}

void Laser::AttackEffect(hex::Transform* hitTr, const glm::vec3& hitPoint) {
    if (hitTr == nullptr || !IsSnake(*hitTr)) return;
    // The flash goes first, while the part is certainly there: handlers of the hit may remove it.
    ShowImpact(*hitTr, hitPoint);
    ReportHit(hitTr);
    StopMove();
    if (Obj) Obj->SetActive(false);
}

glm::vec3 Laser::ImpactLookTarget(const hex::Transform& hitTr, const glm::vec3& hitPoint) {
    const glm::vec3 right = hitTr.right();
    // With right = +x, a hit at x = -0.5 from the centre is over 90 degrees away, so the flash
    // looks towards -x.
    const float a = hex::Angle(right, hitPoint - hitTr.position());
    return a > 90.0f ? hitPoint - right : hitPoint + right;
}

void Laser::ShowImpact(hex::Transform& hitTr, const glm::vec3& hitPoint) {
    hex::GameObject* effect = ObjectPool::Instance().Get(kImpactFolder, kImpactName);
    if (effect == nullptr) return;
    hex::Transform& effectTr = effect->transform();
    effectTr.SetLocalScale(glm::vec3(kImpactScale));
    effectTr.SetParent(&hitTr, true);
    effectTr.SetPosition(hitPoint);
    effectTr.LookAt(ImpactLookTarget(hitTr, hitPoint));
    if (effect->GetComponent<FxProxy>() == nullptr) effect->AddComponent<FxProxy>();
}

}  // namespace hexgame
