// Scripts on the whole game: what each command refuses to do and how the refusal reads, a flow
// of touch, debug kill and lift checked on its dump and store lines, two runs of one script
// printing the same bytes, and `quit` leaving the stored run for the next start.
#include <gtest/gtest.h>

#include <string>

#include "DriverFixture.h"
#include "app/driver/ScriptRunner.h"
#include "engine/core/Log.h"
#include "game/Enemies/EnemyMgr.h"

namespace hexapp::drivertest {
namespace {

using nlohmann::json;

class DriverScriptRunnerTest : public DriverFixture {};

// The count is rounded up: 1 s at 0.3 is 3.33 frames and takes 4, and 0.021 s at 0.02 takes 2. The
// float 1/60 lies slightly above a sixtieth, so 1000 s divides to just under 60000; cutting off
// the fraction would lose a frame.
TEST(DriverSecondsTest, SecondsTakeTheWholeFramesThatCoverThem) {
    struct Case {
        float seconds;
        float dt;
        long frames;
    };
    const Case cases[] = {
        {0.0f, 1.0f / 60.0f, 0},   {1.0f, 1.0f / 60.0f, 60}, {0.5f, 1.0f / 60.0f, 30},
        {0.2f, 1.0f / 60.0f, 12},  {0.01f, 1.0f / 60.0f, 1}, {0.021f, 0.02f, 2},
        {2.2f, 1.0f / 60.0f, 132}, {1.0f, 0.3f, 4},          {1000.0f, 1.0f / 60.0f, 60000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptRunner::FramesFor(c.seconds, c.dt), c.frames) << c.seconds << " s at " << c.dt;
}

TEST_F(DriverScriptRunnerTest, ALineThatCannotBeCarriedOutStopsTheScriptNamingTheLineAndWhy) {
    struct Case {
        const char* script;
        const char* diagnostic;
    };
    // Debug commands before the first frame find no snake yet; the opening ends by frame 900.
    const Case cases[] = {
        {"debug spawn 0 3", "line 1: debug spawn 0 3: there is no snake"},
        {"debug eat", "line 1: debug eat: there is no snake"},
        {"debug hit head 5", "line 1: debug hit head 5: there is no snake"},
        {"ad rewarded on", "line 1: ad rewarded on: the local advertisement provider is not running"},
        {"frames 900\ndebug eat", "line 2: debug eat: there is no enemy to eat"},
        {"frames 900\ndebug hit 9 10", "line 2: debug hit 9 10: there is no segment 9 (the snake has 1)"},
        {"frames 900\nad finish", "line 2: ad finish: no advertisement is on screen"},
        {"frames 900\nad close", "line 2: ad close: no advertisement is on screen"},
        {"frames 900\nad fail", "line 2: ad fail: no advertisement is on screen"},
        {"up", "line 1: up: the finger is not down"},
        {"move 10 10", "line 1: move 10 10: the finger is not down"},
        {"down 10 10\n# held\ndown 20 20", "line 3: down 20 20: the finger is down already"},
        {"frames 900\nclick Win_Nowhere/Root/Button",
         "line 2: click Win_Nowhere/Root/Button: no UI object at Win_Nowhere/Root/Button"},
        {"frames 900\nclick Win_BattleWindow/Root/AD Button",
         "line 2: click Win_BattleWindow/Root/AD Button: AD Button is hidden"},
        {"frames 900\nclick Win_BattleWindow/Root/Paused",
         "line 2: click Win_BattleWindow/Root/Paused: Win_BattleWindow/Root/Paused is no button"},
        {"frames 2\n\nfly away", "line 3: fly away: unknown command \"fly\""},
        {"frames -1", "line 1: frames -1: N must be a whole number >= 0, not \"-1\""},
        {"jump\x01\x1b[2J", "line 1: jump??[2J: unknown command \"jump??[2J\""},
    };
    for (const Case& c : cases) {
        StartOnEmptyStore();
        // The added `dump` is the probe: had the runner gone on after the wrong line, it would
        // print and `out` would not be empty.
        const ScriptRun run = RunScript(std::string(c.script) + "\ndump\n");
        EXPECT_EQ(run.code, 1) << c.script;
        EXPECT_EQ(run.diagnostics, std::string(c.diagnostic) + "\n") << c.script;
        EXPECT_EQ(run.out, "") << c.script << ": nothing after the wrong line runs";
    }
}

// Counters are compared with the first dump, so the checks hold whatever totals the opening leaves
// behind. Lifting the finger is what pauses the battle and stores the run, which is why `store`
// comes last and is compared with the second dump.
TEST_F(DriverScriptRunnerTest, ATouchADebugKillAndALiftShowInTheDumpAndTheStore) {
    StartOnEmptyStore();
    const ScriptRun run = RunScript(std::string(kPassTheOpening) +
                                    "dump\n"
                                    "down 540 1020\n"
                                    "frames 1\n"
                                    "debug spawn 0 8\n"
                                    "debug eat\n"
                                    "frames 10\n"
                                    "up\n"
                                    "frames 1\n"
                                    "dump\n"
                                    "store\n");
    ASSERT_EQ(run.code, 0) << run.diagnostics;
    const auto lines = run.Lines();
    // Has to stop the test on a mismatch, as the three references below index into this list.
    ASSERT_EQ(lines.size(), 3u);
    const json& before = lines[0];
    const json& after = lines[1];
    const json& stored = lines[2];

    EXPECT_EQ(before["gameState"], "Main");
    EXPECT_EQ(before["tip"], "START GAME");
    // 1 + 10 + 1 frames were asked for; touches and debug commands take none themselves.
    EXPECT_EQ(after["frame"], before["frame"].get<long>() + 12);
    EXPECT_EQ(after["kills"], before["kills"].get<int>() + 1);
    EXPECT_EQ(after["score"], before["score"].get<int>() + 1);
    EXPECT_EQ(after["energy"], before["energy"].get<int>() + 1);
    EXPECT_EQ(after["gold"], before["gold"].get<int>() + hexgame::EnemyMgr::KillEnemyReWord);
    EXPECT_EQ(after["segments"].size(), before["segments"].size() + 1);
    EXPECT_EQ(after["segments"].back(), (json{{"lv", 1}, {"hp", 100}})) << "a new segment is level 1, unhurt";
    EXPECT_TRUE(after["enemies"].empty()) << "the enemy was eaten";
    EXPECT_EQ(after["battleState"], "Pause");
    EXPECT_EQ(after["timeScale"], 0.0);
    EXPECT_EQ(after["tip"], "PAUSED");
    EXPECT_EQ(after["openWindows"], json::array({"BattleWindow"}));
    EXPECT_EQ(after["head"]["hp"], after["head"]["maxHp"]);
    EXPECT_EQ(after["errors"], 0);

    EXPECT_EQ(stored["HASLocalData"], 1);
    EXPECT_EQ(stored["HasKill"], after["kills"]);
    EXPECT_EQ(stored["Gold"], after["gold"]);
    EXPECT_EQ(stored["GameLv"], after["level"].get<int>() - 1) << "the dump's level is one-based";
    // get<std::string>() throws if the entry is a JSON list instead of text, and position 1 allows
    // a single character before the first key.
    EXPECT_EQ(stored["ExorcismsLVS"].get<std::string>().find("\"target\""), 1u) << "lists are stored as text";
}

// The counterpart of the test above: no finger goes down or up here, so the run is not stored, and
// the debug changes show in the second dump but not in the store. No `frames` follows them either,
// so they must take effect at once.
TEST_F(DriverScriptRunnerTest, HitsGoldAndEnergyGoThroughTheGameAndWaitForTheRunsNextSnapshot) {
    StartOnEmptyStore();
    const ScriptRun run = RunScript(std::string(kPassTheOpening) +
                                    "dump\n"
                                    "debug hit 0 30\n"
                                    "debug hit head 50\n"
                                    "debug gold 1234\n"
                                    "debug energy 7\n"
                                    "dump\n"
                                    "store\n");
    ASSERT_EQ(run.code, 0) << run.diagnostics;
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 3u);
    const json& before = lines[0];
    const json& after = lines[1];
    EXPECT_EQ(after["segments"][0]["hp"], before["segments"][0]["hp"].get<int>() - 30);
    // Measured from maxHp, which relies on the head being unhurt after the opening.
    EXPECT_EQ(after["head"]["hp"], before["head"]["maxHp"].get<int>() - 50);
    EXPECT_EQ(after["gold"], 1234);
    EXPECT_EQ(after["energy"], 7);
    EXPECT_EQ(lines[2]["Gold"], 0) << "the opening erased the run; nothing is stored until a snapshot";
    // The key is spelled as the store spells it. On a const json, operator[] needs the key to
    // exist and does not add it.
    EXPECT_EQ(lines[2]["Enegry"], 0);
}

TEST_F(DriverScriptRunnerTest, TheErrorCountCountsErrorLinesLoggedSinceTheStart) {
    StartOnEmptyStore();
    ASSERT_EQ(RunScript("frames 2\ndump\n").Last()["errors"], 0);
    hex::Log::Error("a fault to be counted");
    hex::Log::Warning("a warning is not counted");
    // Still the same game as for the first script, as nothing was restarted in between; the count
    // carries on from 0 and takes in the one error.
    EXPECT_EQ(RunScript("dump\n").Last()["errors"], 1);
}

TEST_F(DriverScriptRunnerTest, OneScriptAndSeedPrintTheSameBytesOnEveryRun) {
    const std::string script = std::string(kPassTheOpening) +
                               "down 540 1020\n"
                               "frames 1\n"
                               "move 840 1020\n"
                               "seconds 3\n"
                               "move 540 700\n"
                               "seconds 3\n"
                               "debug spawn 2 2\n"
                               "debug eat\n"
                               "frames 5\n"
                               "move 300 1100\n"
                               "seconds 6\n"
                               "dump\n"
                               "debug hit 0 30\n"
                               "frames 2\n"
                               "dump\n"
                               "up\n"
                               "frames 1\n"
                               "dump\n"
                               "store\n";
    StartOnEmptyStore();
    const ScriptRun first = RunScript(script);
    // The second run has to begin where the first did; going on from the first, or from the run it
    // stored on `up`, would print other numbers.
    StartOnEmptyStore();
    const ScriptRun second = RunScript(script);
    ASSERT_EQ(first.code, 0) << first.diagnostics;
    ASSERT_EQ(second.code, 0) << second.diagnostics;
    // Compares the raw text, so key order and number formatting have to repeat too, beyond the
    // values.
    EXPECT_EQ(first.out, second.out);
    const json dump = first.Lines().front();
    // These two checks give the comparison its weight: equal output would prove little if nothing
    // random had spawned and the head had not moved.
    EXPECT_FALSE(dump["enemies"].empty()) << "the run is long enough for random spawns";
    EXPECT_NE(dump["head"]["x"], 0.0);

    StartOnEmptyStore(kSeed + 1);
    EXPECT_NE(RunScript(script).out, first.out) << "another seed draws another run";
}

// Two stretches of play: the first ends with a lift, which stores the run, and the second is cut
// off by `quit` while the battle still runs. The next start must show the state of the first dump,
// so `quit` itself must not save.
TEST_F(DriverScriptRunnerTest, QuitEndsAtOnceAndTheNextStartResumesTheStoredRunPaused) {
    StartOnEmptyStore();
    const ScriptRun run = RunScript(std::string(kPassTheOpening) +
                                    "down 540 1020\n"
                                    "frames 1\n"
                                    "move 840 1020\n"
                                    "seconds 1\n"
                                    "up\n"
                                    "frames 1\n"
                                    "dump\n"
                                    "down 540 1020\n"
                                    "frames 1\n"
                                    "move 540 700\n"
                                    "seconds 2\n"
                                    "dump\n"
                                    "quit\n"
                                    "dump\n");
    EXPECT_EQ(run.code, 0) << run.diagnostics;
    EXPECT_EQ(run.exitCalls, 1);
    EXPECT_EQ(run.outAtExit, run.out) << "everything printed before quit is out when the process ends";
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 2u) << "nothing after quit runs";
    const json& saved = lines[0];
    const json& unsaved = lines[1];
    ASSERT_EQ(unsaved["battleState"], "Game");
    // Makes sure the two dumps can be told apart. If the head had hardly moved after the lift, the
    // position checks below could pass whichever state was resumed.
    ASSERT_GT(std::abs(unsaved["head"]["z"].get<double>() - saved["head"]["z"].get<double>()), 1.0);

    // Unlike StartOnEmptyStore, this keeps the store, so the new start finds the run.
    RestartProgram();
    const json resumed = RunScript("frames 2\ndump\n").Last();
    EXPECT_EQ(resumed["gameState"], "Main");
    EXPECT_NE(resumed["battleState"], "Game");
    EXPECT_EQ(resumed["tip"], "START GAME");
    // Exact equality, so the coordinates must come through the store unchanged, and the two frames
    // before the dump must not move the head.
    EXPECT_EQ(resumed["head"]["x"], saved["head"]["x"]);
    EXPECT_EQ(resumed["head"]["z"], saved["head"]["z"]);
    EXPECT_EQ(resumed["segments"], saved["segments"]);
    EXPECT_EQ(resumed["kills"], saved["kills"]);
    EXPECT_EQ(resumed["gold"], saved["gold"]);
}

}  // namespace
}  // namespace hexapp::drivertest
