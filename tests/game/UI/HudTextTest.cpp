// The HUD's numbers: grouped in full up to 99,999, then at most four characters, never more than
// the player has.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/UI/HudText.h"

namespace hexgame {
namespace {

TEST(HudText, GoldIsGroupedInFullThenCompactAndRoundedDown) {
    const struct {
        std::int64_t gold;
        const char* shown;
    } cases[] = {
        {0, "0"},          {999, "999"},        {1000, "1,000"},
        {24245, "24,245"}, {99999, "99,999"},   {100000, "100K"},
        {999999, "999K"},  {1000000, "1.0M"},   {1299999, "1.2M"},
        {12345678, "12M"}, {999999999, "999M"}, {std::numeric_limits<std::int32_t>::max(), "2.1B"},
        {-250, "-250"},    {-1500000, "-1.5M"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HudText::Gold(c.gold), c.shown) << c.gold;
    }
}

TEST(HudText, TheLevelIsCountedFromOne) {
    EXPECT_EQ(HudText::Level(0), "LEVEL 1");
    EXPECT_EQ(HudText::Level(2), "LEVEL 3");
    EXPECT_EQ(HudText::Level(std::numeric_limits<std::int32_t>::max()), "LEVEL 2147483648");
}

}  // namespace
}  // namespace hexgame
