/*
 * Finds out what struck the snake head by comparing the shots and strikes noted before a frame
 * with the game's lists at the moment the hit message arrives. BeforeFrame must therefore run
 * ahead of each game frame. OnBeAttack then asks Identify, which looks for a shot first and for a
 * landed strike second.
 */
#include "app/autopilot/HeadHitWatch.h"

#include <algorithm>
#include <memory>

#include "engine/core/Transform.h"
#include "game/Enemies/BaseBullet.h"
#include "game/Enemies/Bullet.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/Laser.h"
#include "game/Enemies/RandomLaunchMgr.h"
#include "game/Framework/Send.h"
#include "game/Snake/PlayerMgr.h"

namespace hexapp {
namespace {

template <class T>
bool Holds(const std::vector<const T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

std::string_view HeadHitWatch::Name(Cause cause) {
    switch (cause) {
        case Cause::Arrow:
            return "arrow";
        case Cause::Laser:
            return "laser";
        case Cause::Bomb:
            return "bomb";
        case Cause::Unknown:
            break;
    }
    return "unknown";
}

HeadHitWatch::~HeadHitWatch() {
    if (listening_) hexgame::Send::Off(*this, &HeadHitWatch::OnBeAttack);
}

void HeadHitWatch::BeforeFrame() {
    if (!listening_ && hexgame::PlayerMgr::Instance().SnakeHead() != nullptr) {
        hexgame::Send::On(*this, &HeadHitWatch::OnBeAttack);
        listening_ = true;
    }
    flying_.clear();
    credited_.clear();
    for (const std::unique_ptr<hexgame::BaseBullet>& shot : hexgame::EnemyMgr::Instance().bullets) {
        if (!shot->isStopMove) flying_.push_back(shot.get());
    }
    // The game may destroy these objects during the frame. The noted pointers are therefore only
    // compared by address, never followed.
    falling_.clear();
    for (const std::unique_ptr<hexgame::LaunchCore>& strike : hexgame::RandomLaunchMgr::Instance().Launchings)
        falling_.push_back(strike.get());
}

void HeadHitWatch::OnBeAttack(const hexgame::msg::BeAttack& attack) {
    const hexgame::PlayerMgr& snake = hexgame::PlayerMgr::Instance();
    const hex::Transform* hit = attack.hit.Get();
    // Hits on the body segments, or on a part that is gone, are not counted.
    if (hit == nullptr || hit != snake.SnakeHead()) return;
    ++headHits_;
    const Cause cause = Identify(hit);  // credits the shot even when the cause is not kept
    // If an arrow takes the last hit point and a laser bolt follows, the cause stays Arrow. A
    // later hit that leaves hit points replaces it and clears the mark.
    if (lethalKept_ && snake.HP <= 0) return;
    last_ = cause;
    lethalKept_ = snake.HP <= 0;
}

HeadHitWatch::Cause HeadHitWatch::Identify(const hex::Transform* hit) {
    Cause cause = Cause::Unknown;
    if (ClaimShot(hit, cause)) return cause;
    return StrikeLanded() ? Cause::Bomb : Cause::Unknown;
}

bool HeadHitWatch::ClaimShot(const hex::Transform* hit, Cause& cause) {
    for (const std::unique_ptr<hexgame::BaseBullet>& owned : hexgame::EnemyMgr::Instance().bullets) {
        const hexgame::BaseBullet* shot = owned.get();
        // With two arrows in the head in one frame, the first message claims the earlier one in
        // the list and the second message skips it and claims the other.
        if (!Holds(flying_, shot) || Holds(credited_, shot)) continue;
        if (!shot->bulletProxy || shot->bulletProxy->Hit.Get() != hit) continue;
        const bool arrow = dynamic_cast<const hexgame::Bullet*>(shot) != nullptr;
        if (arrow && !shot->isStopMove) continue;  // its contact waits for its turn in the list
        credited_.push_back(shot);
        if (arrow) {
            cause = Cause::Arrow;
        } else {
            // A shot of another kind still counts as the sender, so the hit is not put down to a
            // bomb that landed in the same frame.
            cause = dynamic_cast<const hexgame::Laser*>(shot) != nullptr ? Cause::Laser : Cause::Unknown;
        }
        return true;
    }
    return false;
}

bool HeadHitWatch::StrikeLanded() const {
    const auto& still = hexgame::RandomLaunchMgr::Instance().Launchings;
    for (const hexgame::LaunchCore* strike : falling_) {
        const bool falling =
            std::any_of(still.begin(), still.end(), [strike](const auto& s) { return s.get() == strike; });
        if (!falling) return true;
    }
    return false;
}

}  // namespace hexapp
