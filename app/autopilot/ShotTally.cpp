/*
 * Counts the enemies' shots and where they end, following each one from call to call by its
 * address. Observe counts a shot when it first sees it and judges it once, when it has stopped.
 * The map is rebuilt from the game's list on every call, so shots that have left the list are
 * forgotten.
 */
#include "app/autopilot/ShotTally.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Enemies/BaseBullet.h"
#include "game/Enemies/BulletProxy.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/Laser.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Snake/Torso.h"

namespace hexapp {

double ShotTally::Tally::HitShare() const {
    // One head and two body hits in 12 shots give 0.25; without shots the share is 0.
    return shots > 0 ? static_cast<double>(head + body) / static_cast<double>(shots) : 0.0;
}

void ShotTally::Observe() {
    seen_.clear();
    for (const std::unique_ptr<hexgame::BaseBullet>& owned : hexgame::EnemyMgr::Instance().bullets) {
        const hexgame::BaseBullet* shot = owned.get();
        Followed state;
        const auto it = followed_.find(shot);
        // A recycled shot's memory may come back as a new shot in the same frame: its age
        // counter then starts again below where it was.
        if (it == followed_.end() || shot->time < it->second.lastTime) {
            state.laser = dynamic_cast<const hexgame::Laser*>(shot) != nullptr;
            ++Of(state.laser).shots;
        } else {
            state = it->second;
        }
        state.lastTime = shot->time;
        if (!state.judged && shot->isStopMove) {
            state.judged = true;
            Judge(*shot, Of(state.laser));
        }
        seen_[shot] = state;
    }
    followed_.swap(seen_);
}

void ShotTally::Judge(const hexgame::BaseBullet& shot, Tally& tally) {
    const hex::Transform* hit = shot.bulletProxy ? shot.bulletProxy->Hit.Get() : nullptr;
    // A shot that stopped without a contact stays in shots only, as a miss.
    if (hit == nullptr) return;
    const std::string& layer = hit->gameObject().LayerName();
    if (layer == hexgame::BaseBullet::kSnakeHeadLayer) ++tally.head;
    if (layer != hexgame::BaseBullet::kSnakeBodyLayer) return;
    ++tally.body;
    for (const auto& torso : hexgame::PlayerMgr::Instance().Exorcisms) {
        // Small hits are part of the body hits: a level 2 segment raises both counts, a level 3
        // one only body.
        if (torso->Trans.Get() == hit && torso->LV <= 2) ++tally.smallBody;
    }
}

}  // namespace hexapp
