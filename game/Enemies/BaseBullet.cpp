/*
 * Carries the life that enemy shots have in common, from binding a pooled object to handing it
 * back. BulletsUpdate drives each frame: it ages a shot, then lets the subclass move it and react
 * to a recorded contact. Subclasses answer a contact with StopMove and ReportHit, after which the
 * shot only ages until Recycle.
 */
#include "game/Enemies/BaseBullet.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "game/Battle/BattleMgr.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/Send.h"

namespace hexgame {

BaseBullet::BaseBullet(hex::GameObject* obj, HitCause cause) : refEnemy(RefEnemy::GetRef()), Obj(obj) {
    source.cause = cause;
    if (obj == nullptr) {
        hex::Log::Error("BaseBullet: no scene object for the projectile");
        // Marked as stopped, a shot without an object is never moved; BulletsUpdate just ages it
        // and drops it from the list.
        isStopMove = true;
        return;
    }
    BulletProxy* proxy = obj->GetComponent<BulletProxy>();
    if (proxy == nullptr) proxy = obj->AddComponent<BulletProxy>();
    bulletProxy = proxy;
    hex::BoxCollider* box = obj->GetComponent<hex::BoxCollider>();
    if (box == nullptr) {
        box = obj->AddComponent<hex::BoxCollider>();
        // Only a box added here is made a trigger; one already on the object keeps its setting.
        box->SetIsTrigger(true);
    }
    boxCollider = box;
    Trans = &obj->transform();
    Trans->SetLocalScale(glm::vec3(1.0f));
    // Taken before the first move, so it stays the starting point for the whole flight.
    source.from = Trans->position();
}

std::int32_t BaseBullet::damage() const {
    if (refEnemy == nullptr) return 0;
    // For example, BaseDamage 10 and LvUpDamege 2 at level index 3 give 16.
    return refEnemy->BaseDamage + refEnemy->LvUpDamege * BattleMgr::Instance().GameLVIndex;
}

void BaseBullet::TimeCount() {
    time += hex::Time::deltaTime();
}

void BaseBullet::Recycle() {
    time = 0.0f;
    // Otherwise the next shot using this pooled object could react to a contact from the previous
    // flight.
    if (bulletProxy) bulletProxy->Hit = nullptr;
    isStopMove = false;
    SetColliderEnabled(false);
    if (Obj) ObjectPool::Instance().Recycle(Obj.Get(), true);
}

void BaseBullet::BulletsUpdate(std::vector<std::unique_ptr<BaseBullet>>& bullets, float maxTime) {
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        BaseBullet& bullet = *bullets[i];
        bullet.TimeCount();
        if (bullet.time >= maxTime) {
            bullet.time = 0.0f;
            bullet.Recycle();
            bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(i));
            // Steps back so the shot that slid into this place is not skipped. At index 0 the
            // unsigned value wraps and the loop's ++i brings it back to 0.
            --i;
            continue;
        }
        if (bullet.isStopMove) continue;
        bullet.UpdateMove();
        // Hit is not cleared here, so a contact the subclass ignores is offered again each frame
        // until another replaces it.
        if (bullet.bulletProxy && bullet.bulletProxy->Hit) {
            bullet.AttackEffect(bullet.bulletProxy->Hit.Get(), bullet.bulletProxy->HitPoint);
        }
    }
}

void BaseBullet::RecycleAll(std::vector<std::unique_ptr<BaseBullet>>& bullets) {
    for (const std::unique_ptr<BaseBullet>& bullet : bullets)
        bullet->Recycle();
    bullets.clear();
}

void BaseBullet::SetColliderEnabled(bool enabled) {
    if (boxCollider) boxCollider->SetEnabled(enabled);
}

void BaseBullet::StopMove() {
    isStopMove = true;
    SetColliderEnabled(false);
}

bool BaseBullet::IsSnake(const hex::Transform& tr) {
    const std::string& layer = tr.gameObject().LayerName();
    return layer == kSnakeBodyLayer || layer == kSnakeHeadLayer;
}

void BaseBullet::ReportHit(hex::Transform* hitTr) const {
    // The message points into this shot, so a receiver must not keep the source beyond the shot's
    // life.
    Send::Post(msg::BeAttack{hitTr, damage(), &source});
}

}  // namespace hexgame
