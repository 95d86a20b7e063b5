// The stored run is one moment of play: ended abruptly at any point (the program killed) or
// normally (an exit, the window closed, the tab hidden), the next start resumes exactly what the
// game showed at its last snapshot, never gold, score, energy or a snake from another moment.
#include <gtest/gtest.h>

#include <string>

#include "DriverFixture.h"
#include "game/Battle/BattleMgr.h"

namespace hexapp::drivertest {
namespace {

using nlohmann::json;

constexpr std::string_view kTouch = "down 540 1020\nframes 1\n";

// An enemy set before the mouth and eaten; the energy held low, so no card choice comes between.
std::string Eat(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "debug energy 0\ndebug spawn 0 2\ndebug eat\nframes 3\n";
    return lines;
}

// The opening, three kills and a lift (the first snapshot).
std::string PlayAndLift() {
    return std::string(kPassTheOpening) + std::string(kTouch) + Eat(3) + "up\nframes 1\n";
}

// From a lift at 4 kills: the 26 more that win the first level.
std::string WinTheLevel() {
    return std::string(kTouch) + Eat(26) + "up\nframes 1\n";
}

std::string ThroughTheShop() {
    return WinTheLevel() +
           "seconds 0.5\nclick Win_GameVictoryWindow/Root/btnNextLv\nseconds 2.2\nad close\nseconds 2.2\n"
           "debug gold 100000\nclick Win_StoreVictoryWindow/Root/1/btnBuy\nframes 1\n"
           "click Win_StoreVictoryWindow/Root/3/btnBuy\nframes 1\n"
           "click Win_StoreVictoryWindow/Root/Button/btnReopen\nseconds 2.2\n";
}

json Segments(const json& dump) {
    json levels = json::array();
    for (const json& segment : dump["segments"])
        levels.push_back(segment["lv"]);
    return levels;
}

// The values of one moment of play, as a dump shows them.
json Moment(const json& dump) {
    return json{{"level", dump["level"]}, {"kills", dump["kills"]},   {"gold", dump["gold"]},
                {"score", dump["score"]}, {"energy", dump["energy"]}, {"hat", dump["hat"]},
                {"segments", Segments(dump)}};
}

class RunSnapshotTest : public DriverFixture {};

TEST_F(RunSnapshotTest, AProgramEndResumesTheMomentOfTheLastSnapshot) {
    enum class End { Killed, Exit };
    struct Case {
        const char* what;
        // Plays up to the snapshot, which ends with a dump of it.
        std::string toSnapshot;
        // Plays on past it without another snapshot.
        std::string after;
        End end;
    };
    const Case cases[] = {
        {"killed while playing after a lift: kills, gold and score since are all lost", PlayAndLift(),
         std::string(kTouch) + Eat(2), End::Killed},
        {"killed in a card choice: the energy that opened it is lost with its kills", PlayAndLift(),
         std::string(kTouch) + "debug energy 19\ndebug spawn 0 3\ndebug eat\nframes 10\n", End::Killed},
        {"killed on the victory window after a lift: the won level with its gold", PlayAndLift() + WinTheLevel(),
         "", End::Killed},
        {"killed behind the curtain to the next level: still the won level", PlayAndLift() + WinTheLevel(),
         "seconds 0.5\nclick Win_GameVictoryWindow/Root/btnNextLv\nframes 3\n", End::Killed},
        {"an exit on the next level's start screen after the shop: its segments, hat and spent gold",
         PlayAndLift() + ThroughTheShop(), "", End::Exit},
        {"killed in the shop after a purchase: the gold spent with what it bought",
         PlayAndLift() + WinTheLevel() +
             "seconds 0.5\nclick Win_GameVictoryWindow/Root/btnNextLv\nseconds 2.2\nad close\nseconds 2.2\n"
             "debug gold 5000\nclick Win_StoreVictoryWindow/Root/1/btnBuy\nframes 1\n",
         "", End::Killed},
        {"an exit while playing, the finger down: what was on screen", PlayAndLift() + std::string(kTouch) + Eat(2),
         "", End::Exit},
    };
    for (const Case& c : cases) {
        StartOnEmptyStore();
        const ScriptRun played = RunScript(c.toSnapshot + "dump\n" + c.after + "dump\n");
        ASSERT_EQ(played.code, 0) << c.what << ": " << played.diagnostics;
        const auto lines = played.Lines();
        ASSERT_EQ(lines.size(), 2u) << c.what;
        if (c.end == End::Exit) hexgame::BattleMgr::Instance().SaveGameDataIfStored();
        RestartProgram();
        const json resumed = RunScript("frames 2\ndump\n").Last();
        const json& expected = c.end == End::Exit ? lines[1] : lines[0];
        EXPECT_EQ(Moment(resumed), Moment(expected)) << c.what;
        EXPECT_EQ(resumed["gameState"], "Main") << c.what;
        EXPECT_NE(resumed["battleState"], "Game") << c.what;
    }
}

TEST_F(RunSnapshotTest, AWonLevelResumesOnItsVictoryWindowAndGoesOnToTheShop) {
    StartOnEmptyStore();
    ASSERT_EQ(RunScript(PlayAndLift() + WinTheLevel()).code, 0);
    RestartProgram();
    const ScriptRun resumedRun = RunScript("frames 2\ndump\n");
    ASSERT_EQ(resumedRun.code, 0) << resumedRun.diagnostics;
    const json resumed = resumedRun.Last();
    EXPECT_EQ(resumed["kills"], 30);
    EXPECT_NE(std::find(resumed["openWindows"].begin(), resumed["openWindows"].end(), "GameVictoryWindow"),
              resumed["openWindows"].end());
    const ScriptRun shopRun =
        RunScript("click Win_GameVictoryWindow/Root/btnNextLv\nseconds 2.2\ndump\n");
    ASSERT_EQ(shopRun.code, 0) << shopRun.diagnostics;
    const json shop = shopRun.Last();
    EXPECT_EQ(shop["level"], 2);
    EXPECT_EQ(shop["kills"], 0);
    EXPECT_EQ(shop["shopOffer"].size(), 3u);
}

TEST_F(RunSnapshotTest, AnExitDuringACardChoiceKeepsTheOfferForTheNextKill) {
    StartOnEmptyStore();
    const ScriptRun played = RunScript(PlayAndLift() + std::string(kTouch) +
                                       "debug energy 19\ndebug spawn 0 3\ndebug eat\nframes 10\ndump\n");
    ASSERT_EQ(played.code, 0) << played.diagnostics;
    const json offered = played.Last();
    ASSERT_EQ(offered["cardOffer"].size(), 3u);
    hexgame::BattleMgr::Instance().SaveGameDataIfStored();
    RestartProgram();
    const json resumed = RunScript("frames 2\ndump\n").Last();
    EXPECT_EQ(resumed["energy"], 20) << "the bar stays full";
    EXPECT_EQ(resumed["kills"], offered["kills"]);
    EXPECT_EQ(resumed["gold"], offered["gold"]);
    const json again = RunScript(std::string(kTouch) + "debug spawn 0 3\ndebug eat\nframes 10\ndump\n").Last();
    EXPECT_EQ(again["cardOffer"].size(), 3u) << "the next kill offers the cards";
}

TEST_F(RunSnapshotTest, NothingOfTheRunIsStoredBetweenSnapshots) {
    StartOnEmptyStore();
    const ScriptRun played = RunScript(PlayAndLift() + "store\n" + std::string(kTouch) + Eat(2) +
                                       "debug gold 777\nstore\n");
    ASSERT_EQ(played.code, 0) << played.diagnostics;
    auto lines = played.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The best score belongs to no run: it is stored when it rises.
    EXPECT_GT(lines[1]["BestScore"], lines[0]["BestScore"]);
    lines[0].erase("BestScore");
    lines[1].erase("BestScore");
    EXPECT_EQ(lines[1], lines[0]) << "kills, gold, score and energy wait for the next snapshot";
}

TEST_F(RunSnapshotTest, AnExitAfterADefeatKeepsTheRunErased) {
    StartOnEmptyStore();
    const ScriptRun played =
        RunScript(PlayAndLift() + std::string(kTouch) + "debug hit head 100000\nup\nseconds 4.5\nad close\n");
    ASSERT_EQ(played.code, 0) << played.diagnostics;
    hexgame::BattleMgr::Instance().SaveGameDataIfStored();
    EXPECT_EQ(store.GetInt(hexgame::BattleMgr::HASLocalData, -1), 0);
}

}  // namespace
}  // namespace hexapp::drivertest
