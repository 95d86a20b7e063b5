// Enemy shots hit what they aim at: over twenty minutes of circling play, laser bolts hit the snake
// about as often as arrows do, the smallest segments (levels 1 and 2) included.
#include <gtest/gtest.h>

#include "ScenarioFixture.h"
#include "app/autopilot/CirclingPlay.h"
#include "app/autopilot/ShotTally.h"

namespace hexapp::scenario {
namespace {

class ShotAimTest : public ScenarioFixture {};

TEST_F(ShotAimTest, LaserBoltsHitTheHeadAndEverySegmentAboutAsOftenAsArrows) {
    ASSERT_TRUE(CirclingPlay::Start(*game, kFrame));
    CirclingPlay play;
    ShotTally tally;
    for (int frame = 0; frame < 20 * 60 * 60; ++frame) {  // 20 minutes
        play.Frame(*game, kFrame);
        tally.Observe();
    }
    const ShotTally::Tally& arrows = tally.arrows();
    const ShotTally::Tally& lasers = tally.lasers();
    ASSERT_GT(arrows.shots, 100);
    ASSERT_GT(lasers.shots, 100);
    EXPECT_GT(lasers.HitShare(), 0.85 * arrows.HitShare())
        << "lasers hit " << lasers.head + lasers.body << " of " << lasers.shots << ", arrows "
        << arrows.head + arrows.body << " of " << arrows.shots;
    EXPECT_GT(lasers.head, 0);
    EXPECT_GT(lasers.smallBody, lasers.shots / 20) << "bolts reach the level-1 and level-2 segments";
}

}  // namespace
}  // namespace hexapp::scenario
