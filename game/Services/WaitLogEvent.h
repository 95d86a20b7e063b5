#pragma once
// A throttle for the analytics events that report a missing advertisement: once one is sent,
// the next waits DELAY_TIME seconds of game time, so a player hammering a button with nothing
// loaded reports it once per window instead of once per press.
#include <cstdint>

namespace hexgame::TolvGames {

enum class RequestType : std::int32_t { Inter = 0, Reward = 1, Banner = 2 };

class WaitLogEvent {
  public:
    static constexpr float DELAY_TIME = 5.0f;

    explicit WaitLogEvent(RequestType requestType) : m_requestType(requestType) {}

    // Seconds left before the next event may be sent; counts down in scaled time.
    float waitTime = 0.0f;
    RequestType m_requestType;

    // Once per frame: the scaled frame time comes off the wait.
    void Update();
    bool IsReadyLogEvent() const { return waitTime <= 0.0f; }
    void AddDelayTime() { waitTime += DELAY_TIME; }
};

}  // namespace hexgame::TolvGames
