/*
 * Drives the frame pacer with a fake clock, so that each sleep and frame length can be checked
 * exactly without waiting. Each test lets the clock work for a while and then calls Pace, which
 * sleeps until the frame's slot and returns the seconds since the previous frame ended. Slots are
 * counted from the start of a schedule, which a long stall or a new rate restarts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/FramePacer.h"

namespace hex {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Ns = FramePacer::Nanoseconds;

// Time moves only when the test works or the pacer sleeps; a sleep may overrun, as real ones do.
class FakeClock final : public FramePacer::Clock {
  public:
    Ns Now() override { return now; }
    void SleepFor(Ns duration) override {
        sleeps.push_back(duration);
        // Only the requested length is recorded; the overrun shows up in the time the pacer reads
        // next.
        now += duration + overrun;
    }
    void Work(Ns duration) { now += duration; }

    Ns now{milliseconds(1000)};
    Ns overrun{0};
    std::vector<Ns> sleeps;
};

constexpr Ns kPeriod{16'666'667};  // 1/60 s, rounded

TEST(FramePacer, SleepsTheRestOfTheFrameAndReportsItsLength) {
    FakeClock clock;
    FramePacer pacer(60.0, &clock);
    clock.Work(milliseconds(5));
    EXPECT_NEAR(pacer.Pace(), 1.0 / 60.0, 1e-6);
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_EQ(clock.sleeps[0], kPeriod - milliseconds(5));
}

TEST(FramePacer, ALateFrameDoesNotSleepAndKeepsTheSchedule) {
    FakeClock clock;
    FramePacer pacer(60.0, &clock);
    clock.Work(milliseconds(20));  // 3.3 ms late
    EXPECT_NEAR(pacer.Pace(), 0.020, 1e-6);
    EXPECT_TRUE(clock.sleeps.empty());
    // The next frame ends on the second slot: the lateness is made up, not carried on.
    clock.Work(milliseconds(5));
    pacer.Pace();
    ASSERT_EQ(clock.sleeps.size(), 1u);
    // 20 + 5 ms have passed since the start, so 8.33 ms remain to the second slot. That slot is at
    // 33'333'333 ns, not twice the rounded period, which would be 1 ns more.
    EXPECT_EQ(clock.sleeps[0], Ns(33'333'333) - milliseconds(25));
}

TEST(FramePacer, AStallStartsANewScheduleInsteadOfRushingTheMissedFrames) {
    FakeClock clock;
    FramePacer pacer(60.0, &clock);
    clock.Work(milliseconds(250));
    EXPECT_NEAR(pacer.Pace(), 0.250, 1e-6);
    // 250 ms is about 15 periods, too late to catch up, so the count begins again at zero.
    EXPECT_EQ(pacer.frameInSchedule(), 0);
    clock.Work(milliseconds(4));
    pacer.Pace();
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_EQ(clock.sleeps[0], kPeriod - milliseconds(4)) << "a whole frame, from the stall's end";
}

TEST(FramePacer, ANewRateStartsItsScheduleFromNow) {
    FakeClock clock;
    FramePacer pacer(60.0, &clock);
    clock.Work(milliseconds(5));
    pacer.Pace();
    clock.Work(milliseconds(3));
    pacer.SetRate(30.0);
    EXPECT_EQ(pacer.rate(), 30.0);
    clock.Work(milliseconds(10));
    pacer.Pace();
    ASSERT_EQ(clock.sleeps.size(), 2u);
    // The 3 ms worked before SetRate belong to the old schedule; only the 10 ms after it shorten
    // the sleep.
    EXPECT_EQ(clock.sleeps[1], Ns(33'333'333) - milliseconds(10));
    // A rate of zero is refused and the current one stays, whereas the constructor falls back to
    // the default.
    pacer.SetRate(0.0);
    EXPECT_EQ(pacer.rate(), 30.0);
}

TEST(FramePacer, OverrunningSleepsDoNotAddUp) {
    struct Case {
        double rate;
        Ns work;
        Ns overrun;
    };
    const Case cases[] = {
        {60.0, milliseconds(3), microseconds(300)},
        {60.0, milliseconds(12), microseconds(900)},
        {30.0, milliseconds(1), Ns(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        FakeClock clock;
        clock.overrun = c.overrun;
        const Ns start = clock.now;
        FramePacer pacer(c.rate, &clock);
        double total = 0.0;
        const int frames = static_cast<int>(c.rate) * 10;
        for (int i = 0; i < frames; ++i) {
            clock.Work(c.work);
            total += pacer.Pace();
        }
        // Ten seconds of frames end ten seconds (and at most one overrun) after the start.
        const Ns elapsed = clock.now - start;
        // With no overrun the two bounds demand exactly ten seconds. At 30 frames a second, adding
        // up a period rounded to 33'333'333 ns would end 100 ns early after 300 frames, so slots
        // must come from the frame's number. An overrun is absorbed by a shorter next sleep.
        EXPECT_GE(elapsed, std::chrono::seconds(10));
        EXPECT_LE(elapsed, std::chrono::seconds(10) + c.overrun);
        EXPECT_NEAR(total, std::chrono::duration<double>(elapsed).count(), 1e-6)
            << "frame lengths add up to the time";
    }
}

TEST(FramePacer, ARateOutsideReasonIsTheDefault) {
    FakeClock clock;
    for (double rate : {0.0, -5.0, 1e9}) {
        FramePacer pacer(rate, &clock);
        EXPECT_EQ(pacer.rate(), FramePacer::kDefaultRate) << rate;
    }
    EXPECT_EQ(FramePacer(144.0, &clock).rate(), 144.0);
}

}  // namespace
}  // namespace hex
