// The project's scenario scripts (tests/scenarios/*.script), run as a tester runs them: each on
// a first start over an empty store, to its end without a refused line or a logged error, and
// its dump and store lines checked here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "game/Framework/RefCard.h"

namespace hexapp::drivertest {
namespace {

using nlohmann::json;
using Lines = std::vector<json>;

// Matches whole elements only, so "Card" would not find "CardWindow". The checks use it where
// other windows may stand open beside the named one; a comparison with json::array fixes the
// complete list and its order instead.
bool Contains(const json& list, const char* name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Expects two dumps and then a store line. The size is asserted before any index is used, because
// reading past the end of the vector is undefined. ASSERT returns only from this function, which
// is also why the checks return void.
void FirstTouchAndPause(const Lines& lines) {
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["gameState"], "Main");
    EXPECT_EQ(lines[0]["tip"], "START GAME");
    const json& paused = lines[1];
    EXPECT_EQ(paused["battleState"], "Pause");
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_EQ(paused["tip"], "PAUSED");
    // The margin of 1.0 keeps a small drift from passing as steering; the exact yaw of 90 below
    // belongs to the same +x heading.
    EXPECT_GT(paused["head"]["x"].get<double>(), lines[0]["head"]["x"].get<double>() + 1.0)
        << "steered to +x";
    EXPECT_EQ(paused["head"]["yaw"], 90.0);
    EXPECT_EQ(lines[2]["HASLocalData"], 1);
    EXPECT_EQ(lines[2]["Gold"], paused["gold"]);
}

// Expects three dumps: the offer on screen, the row after one card is taken, and the battle
// running again with the offer gone.
void CardChoice(const Lines& lines) {
    ASSERT_EQ(lines.size(), 3u);
    const json& offered = lines[0];
    ASSERT_EQ(offered["cardOffer"].size(), 3u);
    EXPECT_EQ(offered["battleState"], "Pause");
    EXPECT_TRUE(Contains(offered["openWindows"], "CardWindow"));
    // The script has to take the first card: an offer of [a, b, c] must become [b, c], with the
    // remaining order kept.
    EXPECT_EQ(lines[1]["cardOffer"], json::array({offered["cardOffer"][1], offered["cardOffer"][2]}))
        << "the card taken leaves the row";
    const json& after = lines[2];
    EXPECT_EQ(after["openWindows"], json::array({"BattleWindow"}));
    EXPECT_EQ(after["battleState"], "Game");
    EXPECT_EQ(after["cardOffer"], json::array());
    EXPECT_EQ(after["adOnScreen"], "none");
}

// Expects four dumps: the victory, the open shop, the state after one purchase, and the next level
// waiting for a touch. The level already reads 2 in the shop and must still be 2 at the end, so
// leaving the shop may not advance it again.
void VictoryShopNextLevel(const Lines& lines) {
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kills"], 30);
    EXPECT_EQ(lines[0]["openWindows"], json::array({"GameVictoryWindow"}));
    const json& shop = lines[1];
    EXPECT_EQ(shop["level"], 2);
    EXPECT_TRUE(Contains(shop["openWindows"], "StoreVictoryWindow"));
    ASSERT_EQ(shop["shopOffer"].size(), 3u);
    // The offer holds card ids. The price is looked up in the game's own card table, so the
    // expected gold follows a change of price; the null check guards the dereference below.
    const hexgame::RefCard* bought = hexgame::RefCard::GetRef(shop["shopOffer"][0].get<int>());
    ASSERT_NE(bought, nullptr);
    // Relies on the script holding exactly 5000 gold before it buys the first offered card: a
    // price of 300 would leave 4700.
    EXPECT_EQ(lines[2]["gold"], 5000 - bought->Price);
    const json& next = lines[3];
    EXPECT_EQ(next["openWindows"], json::array({"BattleWindow"}));
    EXPECT_EQ(next["level"], 2);
    EXPECT_EQ(next["kills"], 0);
    EXPECT_EQ(next["needKill"], 60);
    EXPECT_EQ(next["battleState"], "Wait");
    EXPECT_EQ(next["tip"], "START GAME");
    EXPECT_EQ(next["shopOffer"], json::array());
}

// Expects a dump after the revival, a store line, and a dump after the restart. The restart must
// reset the counters and bonuses that the revived run could have carried over.
void DefeatReviveRestart(const Lines& lines) {
    ASSERT_EQ(lines.size(), 3u);
    const json& revived = lines[0];
    EXPECT_EQ(revived["head"]["hp"], revived["head"]["maxHp"]);
    EXPECT_TRUE(Contains(revived["openWindows"], "BattleWindow"));
    EXPECT_FALSE(Contains(revived["openWindows"], "GameOverWindow"));
    EXPECT_EQ(lines[1]["HASLocalData"], 1) << "the revived run is stored";
    const json& restarted = lines[2];
    EXPECT_EQ(restarted["level"], 1);
    EXPECT_EQ(restarted["kills"], 0);
    EXPECT_EQ(restarted["gold"], 0);
    EXPECT_EQ(restarted["score"], 0);
    EXPECT_EQ(restarted["energy"], 0);
    EXPECT_EQ(restarted["addGold"], 0.0);
    EXPECT_EQ(restarted["killAndCure"], 0.0);
    // A restart begins with two segments, while the runner test's first start reports one at frame
    // 900, so the two counts are not interchangeable.
    EXPECT_EQ(restarted["segments"].size(), 2u);
    EXPECT_EQ(restarted["openWindows"], json::array({"BattleWindow"}));
    EXPECT_EQ(restarted["tip"], "START GAME");
}

// Keyed by file name and enforced both ways by the test below: an entry without its script fails,
// and so does a script without an entry. A new scenario therefore needs both.
const std::map<std::string, std::function<void(const Lines&)>> kChecks = {
    {"first_touch_and_pause.script", FirstTouchAndPause},
    {"card_choice.script", CardChoice},
    {"victory_shop_next_level.script", VictoryShopNextLevel},
    {"defeat_revive_restart.script", DefeatReviveRestart},
};

std::filesystem::path ScenarioFolder() {
    return hextest::SourceDir() / "tests" / "scenarios";
}

// Binary mode hands the parser the line ends as they are on disk. A file that cannot be opened
// reads as an empty string rather than an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DriverScenarioScriptsTest : public DriverFixture {};

TEST_F(DriverScenarioScriptsTest, EveryScenarioScriptRunsToItsEndInTheStateItIsAbout) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ScenarioFolder())) {
        if (entry.path().extension() == ".script") names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so sorting fixes the order of the runs; binary_search below
    // also requires it.
    std::sort(names.begin(), names.end());
    for (const auto& [name, check] : kChecks)
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), name)) << name << " is missing";

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        StartOnEmptyStore();
        const ScriptRun run = RunScript(ReadFile(ScenarioFolder() / name));
        // An ASSERT here ends the whole loop, so later scripts do not run; one that fails inside a
        // check ends only that check.
        ASSERT_EQ(run.code, 0) << run.diagnostics;
        const Lines lines = run.Lines();
        ASSERT_FALSE(lines.empty()) << "a scenario ends in a dump";
        for (const json& line : lines) {
            // Store lines carry no "errors" key, and operator[] on a const json must not be given
            // a key that is absent, so the key is tested first.
            if (line.contains("errors")) {
                EXPECT_EQ(line["errors"], 0) << line.dump();
            }
        }
        const auto check = kChecks.find(name);
        ASSERT_NE(check, kChecks.end()) << name << " has no checks here";
        check->second(lines);
    }
}

}  // namespace
}  // namespace hexapp::drivertest
