/*
 * Carries one bomb from launch to blast. LaunchInit takes the bomb and its marker from the pool,
 * LaunchUpdate moves the bomb by a fall share kept in timer, and LaunchStrike returns both, shows
 * the explosion and hurts the snake parts inside it. The sphere comes from the explosion's own
 * collider, so without that effect there is no damage.
 */
#include "game/Enemies/Missile.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/visual/Animator.h"
#include "engine/visual/TrailRenderer.h"
#include "game/Battle/BattleMgr.h"
#include "game/Enemies/BaseBullet.h"
#include "game/Enemies/HitSource.h"
#include "game/Enemies/StrikeMarkerProxy.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/Send.h"
#include "game/Meta/SoundMgr.h"
#include "game/UI/FirstRunGuide.h"
#include "game/World/FxProxy.h"

namespace hexgame {

// Level index 0 gives 2 s, 10 gives 1 s and 30 gives 0.5 s.
float Missile::reactionTime() {
    const float level = static_cast<float>(BattleMgr::Instance().GameLVIndex);
    return (10.0f / (level + 10.0f)) * ReactionTime;
}

// The copy constructor is private, so make_unique cannot reach it. The copy also takes timer,
// which LaunchInit does not reset: a template must stay at 0, or its copies start partway down.
std::unique_ptr<LaunchCore> Missile::Clone() const {
    return std::unique_ptr<LaunchCore>(new Missile(*this));
}

void Missile::LaunchInit(const glm::vec3& pos) {
    centerPos = pos + kCenterOffset;
    UpPos = pos + kUpOffset;
    ObjectPool& pool = ObjectPool::Instance();
    MissileObj = pool.Get(kBombName);
    if (MissileObj) MissileObj->transform().SetPosition(UpPos);
    DamageRangeObj = pool.Get(kMarkerName);
    // Without a marker there is no warning sound or guide call, but the bomb still falls and
    // strikes.
    if (!DamageRangeObj) return;
    DamageRangeObj->transform().SetPosition(centerPos);
    SoundMgr::Cue(SoundMgr::Sound::StrikeWarning);
    if (auto* animator = DamageRangeObj->GetComponentInChildren<hex::Animator>()) {
        // At level index 0 this is 4 / 2 = 2, so the 4 s clip ends with the fall.
        animator->SetSpeed(BaseDamageRangeObjAnimTime / reactionTime());
    }
    // The marker is pooled and still shows the progress of its last strike.
    if (auto* countdown = DamageRangeObj->GetComponent<StrikeMarkerProxy>()) countdown->Restart();
    FirstRunGuide::Instance().OnStrikeMarker(centerPos);
}

bool Missile::LaunchUpdate() {
    timer += hex::Time::deltaTime() / reactionTime();
    if (DamageRangeObj) {
        // Takes plain frame time, because the Animator's speed already holds the scaling to the
        // fall time.
        if (auto* countdown = DamageRangeObj->GetComponent<StrikeMarkerProxy>())
            countdown->Advance(hex::Time::deltaTime());
    }
    if (MissileObj) {
        // The last frame can push timer past 1; the clamp keeps the bomb from sinking below the
        // marker.
        MissileObj->transform().SetPosition(UpPos + (centerPos - UpPos) * std::clamp(timer, 0.0f, 1.0f));
    }
    return timer >= 1.0f;
}

void Missile::LaunchStrike() {
    hex::Log::Info("Missile生效");
    PutAwayBombAndMarker();
    SoundMgr::Cue(SoundMgr::Sound::Explosion);
    if (hex::GameObject* explosion = ShowExplosion(centerPos)) DamageSnakeInside(*explosion);
}

void Missile::PutAwayBombAndMarker() {
    ObjectPool& pool = ObjectPool::Instance();
    if (MissileObj) {
        // Cleared before pooling, or the next launch could draw a streak from this impact point to
        // the new start.
        if (hex::Transform* trail = MissileObj->transform().Find(kTrailChild)) {
            if (auto* renderer = trail->gameObject().GetComponent<hex::TrailRenderer>()) renderer->Clear();
        }
        pool.Recycle(MissileObj.Get(), false);
    }
    if (DamageRangeObj) pool.Recycle(DamageRangeObj.Get(), false);
}

hex::GameObject* Missile::ShowExplosion(const glm::vec3& at) {
    hex::GameObject* explosion = ObjectPool::Instance().Get(kExplosionFolder, kExplosionName);
    if (explosion == nullptr) return nullptr;
    explosion->transform().SetPosition(at);
    if (explosion->GetComponent<FxProxy>() == nullptr) explosion->AddComponent<FxProxy>();
    return explosion;
}

void Missile::DamageSnakeInside(const hex::GameObject& explosion) const {
    const auto* blast = explosion.GetComponent<hex::SphereCollider>();
    if (blast == nullptr) {
        hex::Log::Error("Missile: the explosion effect has no sphere collider, nothing is hit");
        return;
    }
    // Kept between strikes so a strike allocates nothing once the lists have grown. The hits
    // are taken before any is reported: a handler may take a snake part out of the world.
    static std::vector<hex::Collider*> found;
    // Refs rather than pointers, so a part destroyed by the handler of an earlier hit reads as
    // null and is skipped below.
    static std::vector<hex::Ref<hex::Transform>> hits;
    hex::Physics::OverlapSphere(centerPos + blast->center(), blast->radius(), found);
    hits.clear();
    for (hex::Collider* collider : found) {
        const std::string& layer = collider->gameObject().LayerName();
        if (layer == BaseBullet::kSnakeBodyLayer) {
            hex::Log::Info("Missile击中蛇身");
            hits.emplace_back(&collider->transform());
        } else if (layer == BaseBullet::kSnakeHeadLayer) {
            hex::Log::Info("Missile击中蛇头");
            hits.emplace_back(&collider->transform());
        }
    }
    const HitSource source{HitCause::Missile, centerPos};
    for (const hex::Ref<hex::Transform>& hit : hits) {
        // Three parts inside the sphere take three hits of damage each time. The source lives on
        // this stack frame, so a receiver must copy it to keep it.
        if (hit) Send::Post(msg::BeAttack{hit.Get(), damage, &source});
    }
}

}  // namespace hexgame
