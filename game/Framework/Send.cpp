/*
 * Forwards each static call to the one shared instance, so registrations and sends from anywhere
 * meet on the same bus.
 */
#include "game/Framework/Send.h"

namespace hexgame {

void Send::RegisterMsg(SendType type, const BroadcastCallBack& handler) {
    Instance().BaseRegisterMsg(type, handler);
}

void Send::UnregisterMsg(SendType type, const BroadcastCallBack& handler) {
    Instance().BaseUnregisterMsg(type, handler);
}

void Send::SendMsg(SendType type, const MsgPayload& payload) {
    Instance().BaseSendMsg(type, payload);
}

}  // namespace hexgame
