// The steering on its own: straight at the prey, wide circles without one, and around the place
// where a falling bomb would catch the head.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "app/autopilot/AutopilotSteering.h"

namespace hexapp {
namespace {

using Bomb = AutopilotSteering::Bomb;

constexpr float kSpeed = 4.0f;
constexpr float kTolerance = 1e-4f;

// Rounding can push the dot product of unit vectors just past 1, where acos gives NaN, hence the
// clamp. Neither vector may be zero, as it could not be normalised. The factor is 180 / pi.
float DegreesBetween(glm::vec2 a, glm::vec2 b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)) * 57.29578f;
}

struct PreyCase {
    glm::vec2 head;
    glm::vec2 prey;
    glm::vec2 expected;
};

// The heading is (0, 1) in each case, so the second prey lies right behind. In the third the
// offset is (3, 4) with length 5, which gives (0.6, 0.8).
TEST(AutopilotSteeringTest, SteersStraightAtThePreyWhateverTheHeading) {
    const PreyCase cases[] = {
        {{0.0f, 0.0f}, {10.0f, 0.0f}, {1.0f, 0.0f}},
        {{3.0f, -2.0f}, {3.0f, -9.0f}, {0.0f, -1.0f}},
        {{1.0f, 1.0f}, {4.0f, 5.0f}, {0.6f, 0.8f}},
    };
    for (const PreyCase& c : cases) {
        AutopilotSteering steering;
        const glm::vec2 chosen = steering.Choose(c.head, {0.0f, 1.0f}, kSpeed, c.prey, {}, 1.0f / 60.0f);
        EXPECT_NEAR(chosen.x, c.expected.x, kTolerance);
        EXPECT_NEAR(chosen.y, c.expected.y, kTolerance);
    }
}

// A head that follows the wandering course goes round a circle wide enough to meet what spawns
// around it, and comes back to where it began once the course has turned full circle.
TEST(AutopilotSteeringTest, WandersInWideCirclesStartingAlongTheHeading) {
    AutopilotSteering steering;
    constexpr float dt = 1.0f / 60.0f;
    const glm::vec2 heading{1.0f, 0.0f};
    glm::vec2 head{0.0f};
    const glm::vec2 first = steering.Choose(head, heading, kSpeed, std::nullopt, {}, dt);
    EXPECT_LT(DegreesBetween(first, heading), 1.0f) << "no sharp turn when wandering begins";

    // The time for one full turn in frames: 12 degrees per second would take 30 s, or 1800 frames.
    // Rounding keeps a float error from dropping a frame.
    const int frames = static_cast<int>(std::round(360.0f / AutopilotSteering::kWanderDegreesPerSecond / dt));
    float farthest = 0.0f;
    glm::vec2 course = first;
    for (int i = 0; i < frames; ++i) {
        head += course * kSpeed * dt;
        farthest = std::max(farthest, glm::length(head));
        course = steering.Choose(head, course, kSpeed, std::nullopt, {}, dt);
        ASSERT_NEAR(glm::length(course), 1.0f, kTolerance);
    }
    // The farthest point is about one diameter away, 2 x speed / turn rate. At speed 4 the rate
    // must stay below 0.4 radians, about 22.9 degrees, per second to pass 20.
    EXPECT_GT(farthest, 20.0f) << "a wide circle";
    EXPECT_LT(glm::length(head), 0.5f) << "a closed one";
    // Choose has run once more than there are frames in the turn, so the course may be a step past
    // the heading.
    EXPECT_LT(DegreesBetween(course, heading), 1.5f);
}

// The head at the origin wants to go north (+z) at 4 units per second.
struct BombCase {
    const char* what;
    std::vector<Bomb> bombs;
    bool courseKept;
};

TEST(AutopilotSteeringTest, LeavesACourseOnlyWhenABlastWouldCatchTheHeadThere) {
    const glm::vec2 wanted{0.0f, 1.0f};
    // A bomb is its place, blast radius and seconds to impact. In the first case the head is at z
    // = 8 after 2 s, right on the centre; in the second at z = 2, half a unit from it. In the
    // third it is also at z = 2, but 6 units short of the bomb.
    const BombCase cases[] = {
        {"on the course where the head will be", {{{0.0f, 8.0f}, 2.0f, 2.0f}}, false},
        {"just ahead, landing in half a second", {{{0.0f, 2.5f}, 2.0f, 0.5f}}, false},
        {"on the course but landing before the head gets there", {{{0.0f, 8.0f}, 2.0f, 0.5f}}, true},
        {"behind the head", {{{0.0f, -6.0f}, 2.0f, 1.0f}}, true},
        {"well to the side", {{{7.0f, 6.0f}, 2.0f, 1.5f}}, true},
        {"two, ahead and to the right of it",
         {{{0.0f, 8.0f}, 2.0f, 2.0f}, {{5.0f, 6.0f}, 2.0f, 2.0f}},
         false},
    };
    for (const BombCase& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 chosen = AutopilotSteering::AvoidBombs({0.0f, 0.0f}, wanted, kSpeed, c.bombs);
        EXPECT_NEAR(glm::length(chosen), 1.0f, kTolerance);
        // The margin must hold for kept courses as well as changed ones.
        EXPECT_GE(AutopilotSteering::Clearance({0.0f, 0.0f}, chosen, kSpeed, c.bombs),
                  AutopilotSteering::kBombMargin);
        if (c.courseKept) {
            EXPECT_LT(DegreesBetween(chosen, wanted), 0.01f);
        } else {
            EXPECT_GT(DegreesBetween(chosen, wanted), 1.0f);
            EXPECT_LE(DegreesBetween(chosen, wanted), 90.0f + 0.01f)
                << "the nearest safe course, not a U-turn";
        }
    }
}

// Screen y grows downward, so world z changes sign. The direction is not normalised: -0.5 at 100
// gives 50.
TEST(AutopilotSteeringTest, ADragPointsRightForWorldXAndUpTheScreenForWorldZ) {
    EXPECT_EQ(AutopilotSteering::ScreenOffset({1.0f, 0.0f}, 200.0f), glm::vec2(200.0f, 0.0f));
    EXPECT_EQ(AutopilotSteering::ScreenOffset({0.0f, 1.0f}, 200.0f), glm::vec2(0.0f, -200.0f));
    EXPECT_EQ(AutopilotSteering::ScreenOffset({0.0f, -0.5f}, 100.0f), glm::vec2(0.0f, 50.0f));
}

}  // namespace
}  // namespace hexapp
