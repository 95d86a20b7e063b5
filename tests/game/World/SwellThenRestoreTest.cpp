/*
 * Checks the two phases of SwellThenRestore: growing to a maximum scale while isSwell is set, then
 * shrinking to the restore scale until isWord clears. The first test counts the frames of each
 * phase, and the second traces the growth frame by frame and restarts it halfway.
 */
#include "game/World/SwellThenRestore.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace hexgame {
namespace {

class SwellThenRestoreTest : public hextest::EngineFixture {};

TEST_F(SwellThenRestoreTest, SpeedTwoGrowsForHalfASecondShrinksForHalfASecondAndStopsAtRestore) {
    hex::GameObject* object = hex::GameObject::Create("scoreIcon");
    object->transform().SetLocalScale(glm::vec3(1.0f));
    auto* swell = object->AddComponent<SwellThenRestore>();
    const glm::vec3 maxscale(1.5f, 1.5f, 1.0f);
    const glm::vec3 restore(0.9f);
    swell->StartWork(maxscale, restore, 2.0f);

    int growFrames = 0;
    float largest = 0.0f;
    // The cap of 100 frames turns a flag that never clears into a failed count instead of an
    // endless loop.
    while (swell->isSwell && growFrames < 100) {
        RunFrames(1, 0.01f);
        ++growFrames;
        largest = std::max(largest, object->transform().localScale().x);
    }
    EXPECT_NEAR(growFrames, 50, 2);
    // The timer may run past 1 on the last growing frame, but the scale must still stop at the
    // maximum.
    EXPECT_NEAR(largest, maxscale.x, 1e-5f);

    int shrinkFrames = 0;
    float previous = object->transform().localScale().x;
    while (swell->isWord && shrinkFrames < 100) {
        RunFrames(1, 0.01f);
        ++shrinkFrames;
        EXPECT_LE(object->transform().localScale().x, previous);
        previous = object->transform().localScale().x;
    }
    EXPECT_NEAR(shrinkFrames, 50, 2);  // it starts from where growing overshot 1
    EXPECT_EQ(object->transform().localScale(), restore);

    RunFrames(10, 0.01f);
    EXPECT_EQ(object->transform().localScale(), restore);
    EXPECT_FALSE(swell->isWord);
}

// Each frame blends from the scale reached so far and not from the starting one, so the second
// frame gives 3.25 where a straight line would give 3.
TEST_F(SwellThenRestoreTest, GrowingEasesFromTheCurrentScaleAndARestartBeginsAgain) {
    hex::GameObject* object = hex::GameObject::Create("head");
    object->transform().SetLocalScale(glm::vec3(2.0f));
    auto* swell = object->AddComponent<SwellThenRestore>();
    swell->StartWork(glm::vec3(4.0f), glm::vec3(2.0f), 1.0f);
    RunFrames(1, 0.25f);
    // 2 + (4 - 2) x 0.25
    EXPECT_NEAR(object->transform().localScale().x, 2.5f, 1e-5f);
    RunFrames(1, 0.25f);
    // 2.5 + (4 - 2.5) x 0.5
    EXPECT_NEAR(object->transform().localScale().x, 3.25f, 1e-5f);

    // Restarted with the timer at 0.5: it must go back to 0, or the new growth would begin halfway
    // through.
    swell->StartWork(glm::vec3(4.0f), glm::vec3(2.0f), 1.0f);
    EXPECT_TRUE(swell->isSwell);
    EXPECT_EQ(swell->LerpTime, 0.0f);
}

}  // namespace
}  // namespace hexgame
