#pragma once
// The message bus over a key type T: per key, a list of handlers called in registration order.
//
// Dispatch walks the live list by index, reading its length again before every call, so a
// handler registered during a dispatch of its type runs in that same dispatch, and a handler
// removed during one shifts the later ones: the one directly after it is skipped this time.
// A failure raised by a handler is not caught here; it ends the dispatch and reaches the sender.
//
// Lists are never removed from the map, so a list found by a dispatch stays where it is (the
// map's nodes do not move when other keys are added during the dispatch).
#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "game/Framework/BroadcastCallBack.h"
#include "game/Framework/MsgPayload.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

template <class T, class K>
class BaseSend : public Singleton<K> {
  public:
    // Appends the handler unless an equal one is already registered for the type.
    void BaseRegisterMsg(T type, const BroadcastCallBack& handler) {
        std::vector<BroadcastCallBack>& list = broadcastTable[type];
        if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
    }

    // Removes the first equal handler, if any; the type keeps its (possibly empty) list.
    void BaseUnregisterMsg(T type, const BroadcastCallBack& handler) {
        auto found = broadcastTable.find(type);
        if (found == broadcastTable.end()) return;
        std::vector<BroadcastCallBack>& list = found->second;
        auto position = std::find(list.begin(), list.end(), handler);
        if (position != list.end()) list.erase(position);
    }

    void BaseSendMsg(T type, const MsgPayload& payload) {
        auto found = broadcastTable.find(type);
        if (found == broadcastTable.end()) return;
        const std::vector<BroadcastCallBack>& list = found->second;
        for (std::size_t index = 0; index < list.size(); ++index) {
            const BroadcastCallBack handler = list[index];  // the list may grow under the call
            handler(payload);
        }
    }

    std::size_t HandlerCount(T type) const {
        auto found = broadcastTable.find(type);
        return found == broadcastTable.end() ? 0 : found->second.size();
    }

  protected:
    std::unordered_map<T, std::vector<BroadcastCallBack>> broadcastTable;
};

}  // namespace hexgame
