#pragma once
// The clocks game code reads, written by the frame loop. Inside a fixed step deltaTime is the
// step length; elsewhere it is the scaled frame time.
#include <cstdint>

namespace hex {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float frameDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double fixedOwed = 0.0;
    float stepAlpha = 0.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
  public:
    static float deltaTime() { return state_.deltaTime; }
    static float unscaledDeltaTime() { return state_.unscaledDeltaTime; }
    static float fixedDeltaTime() { return state_.fixedDeltaTime; }
    static float timeScale() { return state_.timeScale; }
    static void SetTimeScale(float scale);
    // Scaled and unscaled seconds since the loop started.
    static float time() { return static_cast<float>(state_.time); }
    static double timeAsDouble() { return state_.time; }
    static float unscaledTime() { return static_cast<float>(state_.unscaledTime); }
    static double unscaledTimeAsDouble() { return state_.unscaledTime; }
    static float fixedTime() { return static_cast<float>(state_.fixedTime); }
    static std::int64_t frameCount() { return state_.frameCount; }
    static bool inFixedTimeStep() { return state_.inFixedStep; }
    // How far the frame's time has gone into the next fixed step, in [0, 1): the renderer draws
    // what the steps move at that blend of their last two poses.
    static float stepAlpha() { return state_.stepAlpha; }
    // The longest scaled frame the loop will catch up with; more is dropped.
    static float maximumDeltaTime() { return state_.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float seconds) { state_.maximumDeltaTime = seconds; }

    static void Reset();

  private:
    friend class FrameLoop;
    static inline TimeState state_;
};

}  // namespace hex
