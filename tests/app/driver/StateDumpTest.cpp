// The state line: its fields in their fixed order, decimals rounded so runs compare byte for byte.
#include "app/driver/StateDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "DriverFixture.h"

namespace hexapp::drivertest {
namespace {

// The rounding is what lets dumps be compared as text: 1.23456 becomes 1.2346, and the large value
// shows that four places survive at ten million as well.
TEST(DriverRoundingTest, DecimalsAreRoundedToFourPlacesWithoutNegativeZero) {
    struct Case {
        double value;
        double rounded;
    };
    const Case cases[] = {
        {1.23456, 1.2346},
        {-1.23454, -1.2345},
        {7.2065091133, 7.2065},
        {0.00004, 0.0},
        {-0.00004, 0.0},
        {90.0, 90.0},
        {1.0e7 + 0.123456, 1.0e7 + 0.1235},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StateDump::Rounded(c.value), c.rounded) << c.value;
        // Needed beside the comparison above, since -0.0 equals 0.0 there. Rounding -0.00004
        // plainly would give -0.0, which prints differently from 0.0 and would make equal states
        // differ as text.
        EXPECT_FALSE(std::signbit(StateDump::Rounded(c.value)) && c.rounded == 0.0) << c.value;
    }
    // NaN passes through unchanged; it is unequal to itself, so only isnan can test it.
    EXPECT_TRUE(std::isnan(StateDump::Rounded(std::numeric_limits<double>::quiet_NaN())));
    // The float 0.1 widens to about 0.1000000015; rounding it as a double brings back the short
    // form in print.
    EXPECT_EQ(nlohmann::json(StateDump::Rounded(static_cast<float>(0.1))).dump(), "0.1");
}

class DriverStateDumpTest : public DriverFixture {};

TEST_F(DriverStateDumpTest, FieldsComeInTheirFixedOrderAndADumpChangesNothing) {
    StartOnEmptyStore();
    Frames(900);
    // A precondition for the last check: only if the window is absent now does its absence after
    // two dumps show that neither loaded it.
    ASSERT_EQ(Finger::FindUi("Win_StoreVictoryWindow"), nullptr) << "the shop is loaded on first use";
    const std::string line = StateDump::Line(*game, 0);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // ordered_json keeps the keys as they stand in the text, while plain json would sort them and
    // hide a change of order.
    const auto dump = nlohmann::ordered_json::parse(line);
    std::vector<std::string> keys;
    for (const auto& [key, value] : dump.items())
        keys.push_back(key);
    const std::vector<std::string> expected = {
        "frame",     "time",      "timeScale",  "gameState", "battleState", "level",   "kills",
        "needKill",  "gold",      "score",      "bestScore", "energy",      "addGold", "killAndCure",
        "speed",     "head",      "segments",   "inMerger",  "pathNodes",   "enemies", "bullets",
        "strikes",   "scenery",   "hidden",     "cells",     "openWindows", "hat",     "tip",
        "cardOffer", "shopOffer", "adOnScreen", "errors"};
    EXPECT_EQ(keys, expected);
    std::vector<std::string> headKeys;
    for (const auto& [key, value] : dump["head"].items())
        headKeys.push_back(key);
    EXPECT_EQ(headKeys, (std::vector<std::string>{"x", "z", "yaw", "hp", "maxHp"}));
    EXPECT_EQ(dump["frame"], 900);
    EXPECT_EQ(dump["level"], 1);

    EXPECT_EQ(StateDump::Line(*game, 0), line) << "a second look sees the same state";
    EXPECT_EQ(Finger::FindUi("Win_StoreVictoryWindow"), nullptr) << "a dump loads no window";
}

}  // namespace
}  // namespace hexapp::drivertest
