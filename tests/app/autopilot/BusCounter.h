#pragma once
// Counts the messages of one type on the game's bus that pass a test, while alive.
#include <functional>
#include <utility>

#include "game/Framework/Send.h"

namespace hexapp::autopilottest {

class BusCounter {
  public:
    using Test = std::function<bool(const hexgame::MsgPayload&)>;

    BusCounter(hexgame::SendType type, Test test) : type_(type), test_(std::move(test)) {
        hexgame::Send::RegisterMsg(type_, hexgame::BroadcastCallBack{this, &BusCounter::On});
    }
    ~BusCounter() { hexgame::Send::UnregisterMsg(type_, hexgame::BroadcastCallBack{this, &BusCounter::On}); }
    BusCounter(const BusCounter&) = delete;
    BusCounter& operator=(const BusCounter&) = delete;

    int count = 0;

  private:
    void On(const hexgame::MsgPayload& payload) {
        if (test_(payload)) ++count;
    }

    hexgame::SendType type_;
    Test test_;
};

}  // namespace hexapp::autopilottest
