#pragma once
// The game's message bus: static operations on the process-wide instance, created on first use.
//   Send::RegisterMsg(SendType::DestoryEnemy, {this, &EnemyMgr::DestoryEnemy});
//   Send::SendMsg(SendType::BeAttack, hitTransform, damage);
#include <concepts>
#include <type_traits>

#include "game/Framework/BaseSend.h"
#include "game/Framework/SendType.h"

namespace hexgame {

class Send : public BaseSend<SendType, Send> {
  public:
    static void RegisterMsg(SendType type, const BroadcastCallBack& handler);
    static void UnregisterMsg(SendType type, const BroadcastCallBack& handler);
    static void SendMsg(SendType type, const MsgPayload& payload = MsgPayload());

    // Builds the payload from the values on the caller's stack.
    template <class... Values>
    requires(sizeof...(Values) >= 1 && (!std::same_as<std::remove_cvref_t<Values>, MsgPayload> &&
                                        ...)) static void SendMsg(SendType type, Values&&... values) {
        SendMsg(type, MsgPayload(std::forward<Values>(values)...));
    }
};

}  // namespace hexgame
