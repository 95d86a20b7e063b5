/*
 * Holds a loop to a target rate by sleeping until each frame's slot ends. Slots are counted from
 * origin_, so origin_ and frame_ are always reset together when a schedule restarts.
 */
#include "engine/platform/FramePacer.h"

#include <cmath>
#include <thread>

namespace hex {

namespace {

class SteadyClock final : public FramePacer::Clock {
  public:
    FramePacer::Nanoseconds Now() override {
        return std::chrono::duration_cast<FramePacer::Nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    void SleepFor(FramePacer::Nanoseconds duration) override { std::this_thread::sleep_for(duration); }
};

}  // namespace

FramePacer::FramePacer(double framesPerSecond, Clock* clock)
    : steady_(clock ? nullptr : std::make_unique<SteadyClock>()),
      clock_(clock ? clock : steady_.get()),
      rate_(framesPerSecond > 0.0 && framesPerSecond <= 1000.0 ? framesPerSecond : kDefaultRate) {
    origin_ = lastEnd_ = clock_->Now();
}

FramePacer::~FramePacer() = default;

// From the frame number, not by adding a rounded period per frame: no rounding piles up.
FramePacer::Nanoseconds FramePacer::Deadline(long frame) const {
    // At 60 frames per second, frame 1 ends 16,666,667 ns after the origin and frame 3 exactly
    // 50,000,000 ns after it.
    return origin_ + Nanoseconds(std::llround(static_cast<double>(frame) * 1e9 / rate_));
}

void FramePacer::SetRate(double framesPerSecond) {
    // The negated range test also turns away NaN.
    if (!(framesPerSecond > 0.0 && framesPerSecond <= 1000.0) || framesPerSecond == rate_) return;
    rate_ = framesPerSecond;
    origin_ = clock_->Now();
    frame_ = 0;
}

double FramePacer::Pace() {
    ++frame_;
    const Nanoseconds deadline = Deadline(frame_);
    Nanoseconds now = clock_->Now();
    if (now < deadline) {
        clock_->SleepFor(deadline - now);
        // Read again, because a sleep can overrun.
        now = clock_->Now();
    } else if (now - deadline > Deadline(1) - origin_) {
        // At 60 per second, a frame 10 ms late keeps the schedule; one 20 ms late restarts it.
        origin_ = now;
        frame_ = 0;
    }
    const double seconds = std::chrono::duration<double>(now - lastEnd_).count();
    lastEnd_ = now;
    return seconds;
}

}  // namespace hex
