/*
 * Turns trigger contacts into eat animations: an enemy that enters during the countdown is
 * dropped, not queued, so it must enter again after time runs out.
 */
#include "game/Snake/SnakeMouthOpenProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "game/Snake/PlayerMgr.h"

namespace hexgame {

void SnakeMouthOpenProxy::Update() {
    time -= hex::Time::deltaTime();
}

void SnakeMouthOpenProxy::OnTriggerEnter(hex::Collider& other) {
    if (time > 0.0f || other.gameObject().LayerName() != kEnemyLayer) return;
    hex::Log::Info("SnakeMouthOpenProxy OnTriggerEnter");
    PlayerMgr::Instance().EatAnim();
    time = CD;
}

}  // namespace hexgame
