// The run in numbers and the cause of a defeat as the result windows word them.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/Battle/RunRecord.h"
#include "game/UI/DeathCauseView.h"
#include "game/UI/PointerSprite.h"
#include "game/UI/RunStatsView.h"

namespace hexgame {
namespace {

// Fractions are dropped, not rounded: 7.9 gives 0:07 and 750.5 gives 12:30. 3723 is 3600 + 120 +
// 3, so the minutes get two digits once an hour leads. Negative and NaN times read as zero.
TEST(RunSummaryTest, ClockShowsMinutesAndSecondsAndHoursOnlyWhenThereAreAny) {
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {{0.0f, "0:00"},
                 {7.9f, "0:07"},
                 {60.0f, "1:00"},
                 {750.5f, "12:30"},
                 {3723.0f, "1:02:03"},
                 {-5.0f, "0:00"},
                 {std::numeric_limits<float>::quiet_NaN(), "0:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(RunStatsView::Clock(c.seconds), c.shown) << c.seconds;
}

// The first argument counts the levels already won, whose goals are 30, 60 and 90. Three won and 5
// kills give 185.
TEST(RunSummaryTest, RunKillsAreTheGoalsOfTheLevelsWonPlusTheKillsOfThisOne) {
    EXPECT_EQ(RunRecord::RunKills(0, 7), 7);
    EXPECT_EQ(RunRecord::RunKills(1, 0), 30);
    EXPECT_EQ(RunRecord::RunKills(3, 5), 30 + 60 + 90 + 5);
}

TEST(RunSummaryTest, TheShotsSideIsSeenFromTheHeadsHeading) {
    // The head at the origin facing +x (yaw 90): +x is ahead, -z is its right.
    const struct {
        glm::vec3 from;
        HitCause cause;
        const char* words;
    } cases[] = {
        {{5, 0, 0}, HitCause::Arrow, "FROM AHEAD"},
        {{0, 0, -5}, HitCause::Arrow, "FROM THE RIGHT"},
        {{0, 0, 5}, HitCause::Laser, "FROM THE LEFT"},
        {{-5, 0, 1}, HitCause::Laser, "FROM BEHIND"},
        {{-5, 0, 1}, HitCause::Missile, "FELL ON ITS RED MARK"},
    };
    // The last two cases share one position slightly left of straight behind: the laser is worded
    // by its bearing, the missile by its cause alone.
    for (const auto& c : cases) {
        RunRecord::LastHit hit;
        hit.source = {c.cause, c.from};
        hit.headYaw = 90.0f;
        EXPECT_EQ(DeathCauseView::FromWords(c.cause, DeathCauseView::RelativeBearing(hit)), c.words)
            << c.from.x << "," << c.from.z;
    }
}

// Steps are 22.5 degrees, sixteen to a turn: 90 / 22.5 is 4 and -90 wraps to 270, giving 12. 355
// is nearest to step 16, which is 0 again, and 540 wraps to 180, giving 8.
TEST(RunSummaryTest, ThePointerIsTheSpriteNearestTheDirection) {
    EXPECT_EQ(PointerSprite::Step(0.0f), 0);
    EXPECT_EQ(PointerSprite::Step(90.0f), 4);
    EXPECT_EQ(PointerSprite::Step(-90.0f), 12);
    EXPECT_EQ(PointerSprite::Step(355.0f), 0);
    EXPECT_EQ(PointerSprite::Step(540.0f), 8);
}

}  // namespace
}  // namespace hexgame
