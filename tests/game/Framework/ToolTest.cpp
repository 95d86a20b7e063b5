/*
 * Checks the ToolMgr helpers for interpolation, rotation, colour parsing and random draws as plain
 * tests, then delayed calls and named routines on a fixture that steps frames by hand. The random
 * tests seed the process-wide generator first, so their draws repeat from run to run. In the
 * routine tests time moves only inside RunFrames, so each expectation depends on how many frames
 * were run before it and how long they were.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "game/Framework/CoDelegator.h"
#include "game/Framework/ToolMgr.h"
#include "support/EngineFixture.h"

namespace hexgame {
namespace {

TEST(ToolMgrLerp, ClampsTheEndsAndCutsTheProductTowardZero) {
    struct Case {
        int a, b;
        float t;
        int expected;
    };
    // The product is cut before it is added to the start: from 10 to 0 at 0.25 the product is
    // -2.5, cut to -2, which gives 8. Cutting the finished sum 7.5 would give 7. The pair 5 and -5
    // for 0.55 shows cutting toward zero, since rounding down would give -6.
    const Case cases[] = {
        {0, 10, 0.55f, 5}, {0, -10, 0.55f, -5}, {3, 9, 1.5f, 9},  {3, 9, -1.0f, 3}, {3, 9, 0.0f, 3},
        {3, 9, 1.0f, 9},   {10, 0, 0.25f, 8},   {0, 10, 0.7f, 7},  // 10 * 0.7f rounds to 7 in float
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolMgr::Lerp(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
}

TEST(ToolMgrGetRotPos, RotatesInTheChosenPlaneAndKeepsTheCentresThirdCoordinate) {
    struct Case {
        glm::vec3 point, centre;
        float angle;
        bool aroundY;
        glm::vec3 expected;
    };
    // The offset from the centre is turned, then added back. In the third case the offset (2, 0)
    // turned by 180 degrees is (-2, 0), so x is 1 - 2 = -1, and z is the centre's 4, not the
    // point's 9. In the last case the x-z offset (1, 0) turned by -90 is (0, -1), which gives z =
    // 3.
    const Case cases[] = {
        {{1, 0, 5}, {0, 0, 0}, 90, false, {0, 1, 0}},
        {{1, 7, 0}, {0, 0, 0}, 90, true, {0, 0, 1}},
        {{3, 2, 9}, {1, 2, 4}, 180, false, {-1, 2, 4}},
        {{2, 0, 4}, {1, 3, 4}, -90, true, {1, 3, 3}},
    };
    for (const Case& c : cases) {
        const glm::vec3 got = ToolMgr::GetRotPos(c.point, c.centre, c.angle, c.aroundY);
        // The sine and cosine of a right angle are not exact in float, so the components are
        // compared with a tolerance.
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }
}

TEST(ToolMgrHexToColor, ReadsEightDigitsAsRedGreenBlueAlpha) {
    hex::Color color;
    EXPECT_TRUE(ToolMgr::Instance().HexToColor("#FF8400FF", color));
    EXPECT_EQ(color, hex::Color(1.0f, 0x84 / 255.0f, 0.0f, 1.0f));
    EXPECT_TRUE(ToolMgr::Instance().HexToColor("#ffc20080", color));
    EXPECT_EQ(color, hex::Color(1.0f, 0xC2 / 255.0f, 0.0f, 0x80 / 255.0f));
    // Six digits are accepted as well, and alpha is then 1.
    EXPECT_TRUE(ToolMgr::Instance().HexToColor("#102030", color));
    EXPECT_EQ(color, hex::Color(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f));
}

TEST(ToolMgrHexToColor, ATextThatDoesNotParseIsLoggedAndGivesWhite) {
    hex::LogCapture log;
    // In order: no hash sign, seven digits, letters that are not hex digits, nothing at all, and
    // ten digits. The colour starts as something other than white, so the check proves that a
    // failed parse overwrites it.
    for (const char* text : {"FF8400FF", "#FF8400F", "#GG8400FF", "", "#FF8400FF00"}) {
        hex::Color color(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_FALSE(ToolMgr::Instance().HexToColor(text, color)) << text;
        EXPECT_EQ(color, hex::Color::white) << text;
    }
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 5);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "Hex #GG8400FF To Color Failed!"));
}

TEST(ToolMgrRange, RangeWithMaxIncludesTheUpperBoundAndRangeExcludesIt) {
    hex::Random::Seed(9);
    std::set<int> withMax, without;
    // With 400 draws the chance of missing one of three values is negligible, so each set shows
    // the full range its method can return.
    for (int i = 0; i < 400; ++i) {
        withMax.insert(ToolMgr::Instance().RangeWithMax(1, 3));
        without.insert(ToolMgr::Instance().Range(1, 3));
    }
    EXPECT_EQ(withMax, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(without, (std::set<int>{1, 2}));
}

TEST(ToolMgrRange, DrawsComeFromTheSeededProcessGenerator) {
    hex::Random::Seed(77);
    const int first = ToolMgr::Instance().RangeWithMax(0, 1000000);
    hex::Random::Seed(77);
    EXPECT_EQ(ToolMgr::Instance().RangeWithMax(0, 1000000), first);
    EXPECT_EQ(ToolMgr::Instance().RangeWithMax(5, 5), 5);
    // The inclusive bound has to hold at the top of int as well, where computing max + 1 would
    // overflow.
    const int top = ToolMgr::Instance().RangeWithMax(INT_MAX - 1, INT_MAX);
    EXPECT_TRUE(top == INT_MAX - 1 || top == INT_MAX);
}

// --- routine host and delayed calls ---------------------------------------------------------------

class RoutineToolTest : public hextest::EngineFixture {};

TEST_F(RoutineToolTest, ADelayOfZeroCallsInTheNextFrameNotAtOnce) {
    int calls = 0;
    ToolMgr::Instance().DelayCallBack([&] { ++calls; }, 0.0f);
    EXPECT_EQ(calls, 0);
    RunFrames(1);
    EXPECT_EQ(calls, 1);
    // Further frames show that the action runs once and is not repeated.
    RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineToolTest, ADelayCountsGameTimeAndStandsStillAtTimeScaleZero) {
    int calls = 0;
    ToolMgr::Instance().DelayCallBack([&] { ++calls; }, 0.1f);
    // Four frames make 0.08 s, short of the 0.1 s delay, and two more make 0.12 s. No check falls
    // on exactly 0.1 s, where float rounding could decide the result.
    RunFrames(4, 0.02f);
    EXPECT_EQ(calls, 0);
    RunFrames(2, 0.02f);
    EXPECT_EQ(calls, 1);

    ToolMgr::Instance().DelayCallBack([&] { ++calls; }, 0.05f);
    hex::Time::SetTimeScale(0.0f);
    // Twenty frames would be 0.4 s at normal scale, far beyond the 0.05 s delay, but at scale zero
    // none of it counts. The three frames after the scale is restored add 0.06 s and release the
    // call.
    RunFrames(20, 0.02f);
    EXPECT_EQ(calls, 1);
    hex::Time::SetTimeScale(1.0f);
    RunFrames(3, 0.02f);
    EXPECT_EQ(calls, 2);
}

TEST_F(RoutineToolTest, AnEmptyActionIsSkipped) {
    ToolMgr::Instance().DelayCallBack(nullptr, 0.0f);
    RunFrames(2);
    EXPECT_EQ(routines.Count(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

// The trace is held by reference across the suspensions, so the vector must outlive the routine.
// Each co_await ends one frame's work, so the number of entries tells how many steps have run.
hex::Routine Steps(std::vector<int>& trace) {
    trace.push_back(1);
    co_await hex::NextFrame{};
    trace.push_back(2);
    co_await hex::NextFrame{};
    trace.push_back(3);
}

TEST_F(RoutineToolTest, StartRunsTheFirstStepAtOnceAndStopDropsTheRest) {
    std::vector<int> byHandle, byName, untouched;
    const hex::RoutineHandle handle = CoDelegator::StartCoroutine(Steps(byHandle));
    CoDelegator::StartCoroutine(Steps(byName), "intro");
    CoDelegator::StartCoroutine(Steps(untouched), "other");
    // No frame has run yet, so the 1 was written during StartCoroutine itself.
    EXPECT_EQ(byHandle, std::vector<int>{1});
    RunFrames(1);
    CoDelegator::StopCoroutine(handle);
    CoDelegator::StopCoroutine("intro");
    EXPECT_FALSE(CoDelegator::IsRunning(handle));
    // Enough frames for a routine that is still running to finish. The stopped ones stay at two
    // entries, and stopping by one name leaves the routine called "other" alone.
    RunFrames(3);
    EXPECT_EQ(byHandle, (std::vector<int>{1, 2}));
    EXPECT_EQ(byName, (std::vector<int>{1, 2}));
    EXPECT_EQ(untouched, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace hexgame
