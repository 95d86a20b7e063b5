/*
 * Runs small coroutines in the fixture's routine host and checks in which frame each step happens.
 * The coroutines append to the shared `trace` or store a frame number through a pointer, so a test
 * starts them, advances time with RunFrames and compares what was recorded. `trace` outlives a
 * single test, which is why the fixture clears it before each one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace hex {
namespace {

std::vector<std::string> trace;

// The name is taken by value so that the coroutine keeps its own copy; a reference to the caller's
// temporary would dangle after the first wait.
Routine Steps(std::string name) {
    trace.push_back(name + "1");
    co_await NextFrame{};
    trace.push_back(name + "2");
    co_await NextFrame{};
    trace.push_back(name + "3");
}

Routine Wait(float seconds, int* resumedAtFrame) {
    co_await WaitSeconds{seconds};
    *resumedAtFrame = static_cast<int>(Time::frameCount());
}

Routine Parent() {
    trace.push_back("parent start");
    co_await Steps("child");
    trace.push_back("parent end");
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

class RoutineHostTest : public hextest::EngineFixture {
  protected:
    void SetUp() override { trace.clear(); }
};

TEST_F(RoutineHostTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
    RoutineHandle h = routines.Start(Steps("a"));
    EXPECT_EQ(trace, (std::vector<std::string>{"a1"}));
    EXPECT_TRUE(routines.IsRunning(h));
    RunFrames(1);
    EXPECT_EQ(trace.back(), "a2");
    RunFrames(1);
    EXPECT_EQ(trace.back(), "a3");
    EXPECT_FALSE(routines.IsRunning(h));
    EXPECT_EQ(routines.Count(), 0u);
}

TEST_F(RoutineHostTest, SecondsCountScaledTimeAndFreezeAtTimeScaleZero) {
    int resumed = -1;
    routines.Start(Wait(0.5f, &resumed));
    RunFrames(29, 1.0f / 60.0f);
    EXPECT_EQ(resumed, -1);
    Time::SetTimeScale(0.0f);
    RunFrames(100, 1.0f / 60.0f);
    EXPECT_EQ(resumed, -1) << "no game time passes at time scale 0";
    Time::SetTimeScale(1.0f);
    // 29 frames plus 100 frozen ones make 129. The next frame brings scaled time to 30/60 = 0.5 s,
    // so 130 is recorded, and the second frame run here must not alter it.
    RunFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(resumed, 130) << "the first frame at or after the wait";
}

TEST_F(RoutineHostTest, AZeroWaitResumesInALaterFrame) {
    int resumed = -1;
    routines.Start(Wait(0.0f, &resumed));
    EXPECT_EQ(resumed, -1);
    RunFrames(1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineHostTest, StoppedRoutinesNeverRunAgain) {
    RoutineHandle a = routines.Start(Steps("a"));
    routines.Start(Steps("b"), "named");
    routines.Stop(a);
    routines.Stop(std::string_view("named"));
    RunFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a1", "b1"}));
    EXPECT_FALSE(routines.IsRunning(a));
}

TEST_F(RoutineHostTest, AwaitingARoutineResumesAfterItEnds) {
    routines.Start(Parent());
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child1"}));
    RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child1", "child2", "child3"}));
    // The child ended in the second frame, but its parent continues one frame later.
    RunFrames(1);
    EXPECT_EQ(trace.back(), "parent end");
}

TEST_F(RoutineHostTest, AnExceptionEndsOnlyThatRoutine) {
    routines.Start(Throws());
    RoutineHandle other = routines.Start(Steps("x"));
    RunFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(routines.IsRunning(other));
    EXPECT_EQ(routines.Count(), 1u);
}

Routine StopsItself(RoutineHost& host, RoutineHandle* self) {
    // Start runs the first step before it returns the handle, so `*self` is unassigned until this
    // wait has passed.
    co_await NextFrame{};
    host.Stop(*self);
    trace.push_back("after stop call");  // the step finishes; later ones never come
    co_await NextFrame{};
    trace.push_back("never");
}

TEST_F(RoutineHostTest, ARoutineMayStopItself) {
    RoutineHandle self;
    self = routines.Start(StopsItself(routines, &self));
    RunFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"after stop call"}));
    EXPECT_FALSE(routines.IsRunning(self));
}

}  // namespace
}  // namespace hex
