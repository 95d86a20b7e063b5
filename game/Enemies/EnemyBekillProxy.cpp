#include "game/Enemies/EnemyBekillProxy.h"

#include <cstdint>
#include <exception>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/Framework/Send.h"

namespace hexgame {

void EnemyBekillProxy::Fields(hex::FieldVisitor& v) {
    v("isWoring", isWoring);
}

void EnemyBekillProxy::OnTriggerEnter(hex::Collider& other) {
    if (!isWoring || other.gameObject().LayerName() != kHeadLayer) return;
    hex::Log::Info("敌人被击杀");
    // A handler's failure reaches us, the sender; it must not end the physics step that
    // delivered the contact.
    try {
        Send::Post(msg::DestoryEnemy{std::int32_t{gameObject().GetInstanceID()}});
    } catch (const std::exception& error) {
        hex::Log::Error("{}", error.what());
    }
    isWoring = false;
}

}  // namespace hexgame
