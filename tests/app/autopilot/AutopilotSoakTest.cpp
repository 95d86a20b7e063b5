// One hour of game time played by the autopilot, with the game's invariants checked every second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AutopilotFixture.h"
#include "game/Snake/PlayerMgr.h"

namespace hexapp::autopilottest {
namespace {

class AutopilotSoakTest : public AutopilotFixture {
  protected:
    // The head stands somewhere real, the body is sorted by level (highest first), and the engine
    // has logged no error.
    void CheckInvariants(long frame) {
        const hexgame::PlayerMgr& snake = hexgame::PlayerMgr::Instance();
        ASSERT_NE(snake.SnakeHead(), nullptr);
        const glm::vec3 head = snake.SnakeHead()->position();
        ASSERT_TRUE(std::isfinite(head.x) && std::isfinite(head.y) && std::isfinite(head.z))
            << "frame " << frame;
        for (std::size_t i = 1; i < snake.Exorcisms.size(); ++i)
            ASSERT_GE(snake.Exorcisms[i - 1]->LV, snake.Exorcisms[i]->LV)
                << "frame " << frame << ", segment " << i;
        ASSERT_EQ(errors, 0) << "frame " << frame << ":\n" << Errors();
    }
};

TEST_F(AutopilotSoakTest, OneHourOfGameTimeKeepsTheGameSound) {
    constexpr long kHour = 60L * kMinute;
    for (long frame = 0; frame < kHour; ++frame) {
        Fly();
        if (frame % 60 != 59) continue;
        ASSERT_NO_FATAL_FAILURE(CheckInvariants(frame));
    }
    const AutopilotSummary& run = pilot->Summary();
    EXPECT_EQ(run.frames, kHour);
    EXPECT_GE(run.levelsWon, 3);
    EXPECT_GT(framesInBattle, kHour * 8 / 10);
    RecordProperty("summary", run.ToJson());
}

}  // namespace
}  // namespace hexapp::autopilottest
