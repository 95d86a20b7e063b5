// Stored values that once passed unchecked: each is judged where it is read, replaced by a safe
// value with a message naming the key, and sums of gold stop at the integer limit.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../driver/DriverFixture.h"
#include "engine/core/Log.h"
#include "game/Framework/LocalSave.h"

namespace hexapp::drivertest {
namespace {

using nlohmann::json;

// Plays short scripted runs and checks how extreme values come through. Two tests go through
// ResumeAfter, which plays a run, lets the caller damage the store, restarts the program and
// returns the last line dumped. The damage has to fall between the play and the restart, because
// the new start is what reads it. The gold test damages nothing and reaches the integer limit
// within one run.
constexpr std::string_view kPlayAndLift = "down 540 1020\nframes 1\ndebug spawn 0 2\ndebug eat\nframes 3\nup\nframes 1\n";

class HostileStoredCountsTest : public DriverFixture {
  protected:
    // A stored run (the opening, a kill, a lift), changed by `damage`, then a new start.
    json ResumeAfter(const std::function<void()>& damage) {
        StartOnEmptyStore();
        // EXPECT, not ASSERT: a fatal assertion returns without a value and would not compile in a
        // function returning json.
        EXPECT_EQ(RunScript(std::string(kPassTheOpening) + std::string(kPlayAndLift)).code, 0);
        damage();
        RestartProgram();
        return RunScript("frames 2\ndump\n").Last();
    }
};

TEST_F(HostileStoredCountsTest, AnImpossibleStoredValueIsReplacedAndNamed) {
    struct Case {
        const char* what;
        std::function<void(hex::KeyValueStore&)> damage;
        const char* field;
        json expected;
        const char* logged;
    };
    // 31 is one past the goal of 30. 1e-40f is denormal but still above zero, so a plain check for
    // a positive speed would let it through.
    const Case cases[] = {
        {"kills beyond the level's goal", [](hex::KeyValueStore& s) { s.SetInt("HasKill", 31); }, "kills", 0,
         "\"HasKill\" = 31 is outside 0..30"},
        {"a denormal speed", [](hex::KeyValueStore& s) { s.SetFloat("SnakeSpeed", 1e-40f); }, "speed", 4.0,
         "SnakeSpeed"},
    };
    for (const Case& c : cases) {
        // Opened afresh for each case, before the run, so one case's message cannot satisfy
        // another.
        hex::LogCapture capture;
        const json resumed = ResumeAfter([&] { c.damage(store); });
        EXPECT_EQ(resumed[c.field], c.expected) << c.what;
        EXPECT_TRUE(capture.Contains(hex::LogLevel::Error, c.logged) ||
                    capture.Contains(hex::LogLevel::Warning, c.logged))
            << c.what;
    }
}

TEST_F(HostileStoredCountsTest, AnExtremeStoredRotationSkipsItsObjectWithAMessage) {
    hex::LogCapture capture;
    std::size_t saved = 0;
    ResumeAfter([&] {
        std::vector<float> rotations = hexgame::LocalSave::GetList<float>("RotateY");
        // A failure here leaves only the lambda, not the test; saved then stays 0 and the last
        // check fails as well.
        ASSERT_FALSE(rotations.empty());
        saved = rotations.size();
        // 1e30 is finite, so a finiteness check alone would pass it. The list keeps its length, so
        // only entry 0 is at fault.
        rotations[0] = 1e30f;
        hexgame::LocalSave::SetList("RotateY", rotations);
    });
    EXPECT_TRUE(capture.Contains(hex::LogLevel::Error, "saved map entry 0"));
    EXPECT_GT(saved, 0u);
}

TEST_F(HostileStoredCountsTest, TheShopsGoldRewardStopsAtTheLimitInsteadOfTurningNegative) {
    StartOnEmptyStore();
    std::string script = std::string(kPassTheOpening) + "down 540 1020\nframes 1\n";
    for (int kill = 0; kill < 29; ++kill)
        script += "debug energy 0\ndebug spawn 0 2\ndebug eat\nframes 3\n";
    // Gold is set to 2147483000, just 647 below the int32 limit, so a larger reward would overflow
    // a plain sum.
    script +=
        "up\nframes 1\nseconds 0.5\nclick Win_GameVictoryWindow/Root/btnNextLv\nseconds 2.2\nad close\nseconds 2.2\n"
        "debug gold 2147483000\nclick Win_StoreVictoryWindow/Root/Button/btnGetMoney\nframes 1\nad finish\nseconds 1\n"
        "dump\nstore\n";
    const ScriptRun run = RunScript(script);
    ASSERT_EQ(run.code, 0) << run.diagnostics;
    const auto lines = run.Lines();
    // The dump and store commands give one line each, in that order; the assertion guards the
    // indexing below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["gold"], std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(lines[1]["Gold"], std::numeric_limits<std::int32_t>::max()) << "and stored so";
}

}  // namespace
}  // namespace hexapp::drivertest
