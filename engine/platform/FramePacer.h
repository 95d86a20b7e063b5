#pragma once
// Paces the frame loop from a steady clock to a target rate (vsync is not relied on: a virtual
// display does not throttle). Frame n ends at origin + n periods, so sleeping short or long once
// never shifts the later frames; a frame that ends late does not sleep, and one that is more than
// a whole period late starts a new schedule from now instead of rushing the missed frames.
#include <chrono>
#include <memory>

namespace hex {

class FramePacer {
  public:
    using Nanoseconds = std::chrono::nanoseconds;

    // Where the pacer reads the time and waits: the steady clock, or a test's.
    class Clock {
      public:
        virtual ~Clock() = default;
        virtual Nanoseconds Now() = 0;
        virtual void SleepFor(Nanoseconds duration) = 0;
    };

    static constexpr double kDefaultRate = 60.0;

    // framesPerSecond outside (0, 1000] becomes the default. Without a clock, the steady one.
    explicit FramePacer(double framesPerSecond = kDefaultRate, Clock* clock = nullptr);
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // Ends a frame: sleeps until its slot is over unless it is already late. Returns the seconds
    // since the previous Pace (or the construction): the length of the frame just ended.
    double Pace();

    double rate() const { return rate_; }
    // Another rate (the player changed the setting); the schedule starts again from now. A rate
    // outside (0, 1000] is ignored.
    void SetRate(double framesPerSecond);
    // The frames paced since the schedule last started.
    long frameInSchedule() const { return frame_; }

  private:
    Nanoseconds Deadline(long frame) const;

    std::unique_ptr<Clock> steady_;
    Clock* clock_;
    double rate_;
    Nanoseconds origin_{0};
    Nanoseconds lastEnd_{0};
    long frame_ = 0;
};

}  // namespace hex
