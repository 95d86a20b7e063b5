// Three hours of game time played by the autopilot, with a defeat forced every 20 minutes so
// that deaths, revives and restarts come round again and again, and the game's invariants checked
// after every frame.
#include <gtest/gtest.h>

#include "AutopilotFixture.h"
#include "SoakInvariants.h"
#include "game/Framework/Send.h"
#include "game/Snake/PlayerMgr.h"

namespace hexapp::autopilottest {
namespace {

class AutopilotSoakTest : public AutopilotFixture {
  protected:
    static constexpr long kDefeatEvery = 20L * kMinute;

    // A blow to the head as hard as its hit points, the way an enemy's would land: the defeat
    // goes through the game's own path. Only in battle; otherwise it waits for the next frame.
    bool ForceDefeat() {
        hexgame::PlayerMgr& snake = hexgame::PlayerMgr::Instance();
        if (hexgame::BattleMgr::Instance().State() != hexgame::BattleState::Game) return false;
        if (snake.SnakeHead() == nullptr || snake.HP <= 0) return false;
        hexgame::Send::Post(hexgame::msg::BeAttack{snake.SnakeHead(), snake.HP});
        return true;
    }

    SoakInvariants invariants;
};

TEST_F(AutopilotSoakTest, ThreeHoursWithDeathsRevivesAndRestartsKeepTheGameSound) {
    constexpr long kFrames = 180L * kMinute;
    bool defeatDue = false;
    for (long frame = 0; frame < kFrames; ++frame) {
        if (frame % kDefeatEvery == kDefeatEvery - 1) defeatDue = true;
        if (defeatDue && ForceDefeat()) defeatDue = false;
        Fly();
        invariants.Check(frame);
        if (invariants.FailureCount() >= static_cast<long>(SoakInvariants::kKeptFailures)) break;
    }
    const AutopilotSummary& run = pilot->Summary();
    RecordProperty("summary", run.ToJson());
    ASSERT_EQ(invariants.FailureCount(), 0) << invariants.Report();
    EXPECT_EQ(errors, 0) << Errors();
    EXPECT_EQ(run.frames, kFrames);
    EXPECT_GE(run.deaths, 3);
    EXPECT_GE(run.revives, 1);
    EXPECT_GE(run.restarts, 1);
    EXPECT_GE(run.levelsWon, 1);
    std::printf("%s\n", run.ToJson().c_str());
}

}  // namespace
}  // namespace hexapp::autopilottest
