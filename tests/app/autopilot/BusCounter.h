#pragma once
// Counts the messages E on the game's bus that pass a test, while alive.
#include <functional>
#include <utility>

#include "game/Framework/Send.h"

namespace hexapp::autopilottest {

template <class E>
class BusCounter {
  public:
    using Test = std::function<bool(const E&)>;

    explicit BusCounter(Test test) : test_(std::move(test)) { hexgame::Send::On(*this, &BusCounter::On); }
    ~BusCounter() { hexgame::Send::Off(*this, &BusCounter::On); }
    BusCounter(const BusCounter&) = delete;
    BusCounter& operator=(const BusCounter&) = delete;

    int count = 0;

  private:
    void On(const E& message) {
        if (test_(message)) ++count;
    }

    Test test_;
};

}  // namespace hexapp::autopilottest
