/*
 * Guards the shared time scale: a negative, infinite or NaN value is logged and ignored, while
 * zero is accepted.
 */
#include "engine/loop/Time.h"

#include <cmath>

#include "engine/core/Log.h"

namespace hex {

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Time.timeScale must be a finite value >= 0, got {}", scale);
        return;
    }
    state_.timeScale = scale;
}

void Time::Reset() {
    state_ = TimeState{};
}

}  // namespace hex
