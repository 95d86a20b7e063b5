/*
 * Runs the launch manager frame by frame and measures when strikes start, how long they fall and
 * where they are aimed. The hook calls OnUpdate each frame, and a strike counts as in flight while
 * Launchings holds it. The manager is a singleton, so its timer, goal and list would carry over
 * from test to test; SetUp and TearDown therefore replace it with a fresh one. The goal must be
 * set before the frames run, since a launch without it is skipped.
 */
#include "game/Enemies/RandomLaunchMgr.h"

#include <glm/geometric.hpp>

#include "ProjectileFixture.h"
#include "engine/core/Random.h"

namespace hexgame {
namespace {

constexpr float kDt = 0.02f;

class LaunchTest : public hextest::ProjectileFixture {
  protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        RandomLaunchMgr::Instance() = RandomLaunchMgr();
        goal = hex::GameObject::Create("head");
        RandomLaunchMgr::Instance().LaunchGoal = &goal->transform();
        hook->onUpdate = [] { RandomLaunchMgr::Instance().OnUpdate(); };
    }
    void TearDown() override {
        // Reset before the base teardown, so that the manager does not keep pointing at a goal
        // from a finished test.
        RandomLaunchMgr::Instance() = RandomLaunchMgr();
        ProjectileFixture::TearDown();
    }
    // Frames until the next strike is in flight, then until it lands.
    std::pair<int, int> NextStrike() {
        RandomLaunchMgr& mgr = RandomLaunchMgr::Instance();
        int launched = 0;
        // The limit of 1000 frames, or 20 s, ends the loop when no strike ever comes; the frame
        // counts then fail the test instead of hanging it.
        while (mgr.Launchings.empty() && launched < 1000)
            RunFrames(1, kDt), ++launched;
        int landed = 0;
        while (!mgr.Launchings.empty() && landed < 1000)
            RunFrames(1, kDt), ++landed;
        return {launched, landed};
    }
    hex::GameObject* goal = nullptr;
};

TEST_F(LaunchTest, TheLaunchCycleShrinksWithTheLevel) {
    // The expected values follow 4 / (1 + level / 10): index 5 gives 4 / 1.5 = 2.667 and index 10
    // gives 4 / 2 = 2.
    const std::pair<int, float> cases[] = {{0, 4.0f}, {5, 2.6666667f}, {10, 2.0f}};
    for (const auto& [level, cycle] : cases) {
        BattleMgr::Instance().GameLVIndex = level;
        EXPECT_FLOAT_EQ(RandomLaunchMgr::LaunchCycle(), cycle) << "level index " << level;
    }
}

TEST_F(LaunchTest, StrikesComeEveryCycleAndLandAfterHalfOfIt) {
    struct Case {
        int level;
        int launchFrames, fallFrames;
    };
    // At index 0 the 4 s cycle is 200 frames of 0.02 s plus one to pass the limit, and the fall
    // takes half, 100 frames. Index 10 halves both.
    for (const Case& c : {Case{0, 201, 100}, Case{10, 101, 50}}) {
        SCOPED_TRACE(c.level);
        RandomLaunchMgr::Instance().LaunchTimer = 0.0f;
        BattleMgr::Instance().GameLVIndex = c.level;
        const auto first = NextStrike();
        EXPECT_NEAR(first.first, c.launchFrames, 1);
        EXPECT_NEAR(first.second, c.fallFrames, 1);
        // The timer ran on while the strike fell.
        const auto second = NextStrike();
        // The fall and the wait after it add up to one cycle, which would not hold if the timer
        // paused during a fall.
        EXPECT_NEAR(first.second + second.first, c.launchFrames, 1);
    }
}

TEST_F(LaunchTest, TheAimLiesWithinThreeUnitsOfTheSpotFiveAheadOfTheHead) {
    goal->transform().SetPosition({4, 0, -2});
    goal->transform().SetEulerAngles({0, 90, 0});  // facing +x
    // Five units along +x from (4, 0, -2).
    const glm::vec3 ahead{9, 0, -2};
    for (int draw = 0; draw < 200; ++draw) {
        const glm::vec3 aim =
            RandomLaunchMgr::AimPoint(goal->transform().position(), goal->transform().forward());
        EXPECT_LE(glm::length(aim - ahead), 3.0f + 1e-4f);
        EXPECT_FLOAT_EQ(aim.y, 0.0f);
    }
    // Disc point first, then the radius.
    hex::Random::Seed(7);
    const glm::vec2 u = hex::Random::InsideUnitCircle();
    const float r = hex::Random::Range(0.0f, 3.0f);
    // Seeding again replays the same sequence, so the aim matches only if AimPoint makes the same
    // two draws in the same order.
    hex::Random::Seed(7);
    const glm::vec3 aim = RandomLaunchMgr::AimPoint({0, 0, 0}, {0, 0, 1});
    EXPECT_FLOAT_EQ(aim.x, u.x * r);
    EXPECT_FLOAT_EQ(aim.z, 5.0f + u.y * r);
}

TEST_F(LaunchTest, WithoutAGoalTheLaunchIsSkippedAndTheTimerRestarts) {
    RandomLaunchMgr& mgr = RandomLaunchMgr::Instance();
    mgr.LaunchGoal = nullptr;
    // 201 frames are 4.02 s, just past the 4 s cycle of level index 0.
    RunFrames(201, kDt);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "没有设置发射目标"));
    EXPECT_TRUE(mgr.Launchings.empty());
    // Had the skipped launch not restarted the timer, it would stand near 4.02 and the error would
    // return on every frame.
    EXPECT_LT(mgr.LaunchTimer, 0.1f);
}

}  // namespace
}  // namespace hexgame
