#pragma once
// The game's message bus: static operations on the process-wide instance, created on first use.
// Game code posts and hears the typed messages of Messages.h:
//   Send::On(enemyMgr, &EnemyMgr::DestoryEnemy);   // void EnemyMgr::DestoryEnemy(const msg::DestoryEnemy&)
//   Send::Post(msg::BeAttack{hitTransform, damage});
// A post hands every handler a pointer to the message, so it allocates nothing. The untyped
// form (RegisterMsg, SendMsg with values read by position) stays underneath.
#include <concepts>
#include <type_traits>

#include "game/Framework/BaseSend.h"
#include "game/Framework/Messages.h"
#include "game/Framework/SendType.h"

namespace hexgame {

// A struct of Messages.h: it names its SendType.
template <class E>
concept Message = std::is_class_v<E> && requires {
    { E::kType } -> std::convertible_to<SendType>;
};

class Send : public BaseSend<SendType, Send> {
  public:
    template <Message E>
    static void Post(const E& message) {
        SendMsg(E::kType, MsgPayload(&message));
    }

    // The receiver's handler hears every post of E, after the handlers subscribed before it.
    // E is deduced from the handler; naming it checks that the handler takes that message.
    template <Message E, class R, class C>
    requires std::is_base_of_v<C, R>
    static void On(R& receiver, void (C::*handler)(const E&)) {
        RegisterMsg(E::kType, BroadcastCallBack(&receiver, handler));
    }
    template <Message E, class R, class C>
    requires std::is_base_of_v<C, R>
    static void Off(R& receiver, void (C::*handler)(const E&)) {
        UnregisterMsg(E::kType, BroadcastCallBack(&receiver, handler));
    }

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
