// A run stored after the snake lost its whole body (the head alive, no segment) resumes as it
// was: the head where it stood, facing the way it went, with its hit points and no body.
#include <gtest/gtest.h>

#include "WholeGameFixture.h"
#include "game/Framework/Send.h"

namespace hexapp::scenario {
namespace {

class StoredBodylessRunTest : public WholeGameFixture {
  protected:
    // Hits big enough to destroy every segment, the head untouched.
    static void DestroyTheBody() {
        while (!snake().Exorcisms.empty() && !::testing::Test::HasFatalFailure()) {
            const std::size_t before = snake().Exorcisms.size();
            hexgame::Send::Post(hexgame::msg::BeAttack{snake().Exorcisms.front()->Trans.Get(), 1'000'000});
            ASSERT_LT(snake().Exorcisms.size(), before);
        }
    }
};

TEST_F(StoredBodylessRunTest, TheHeadResumesWhereItWasStoredWithNoBodyAndTheNextKillGrowsIt) {
    TouchAndHold();
    Move(kMiddle + glm::vec2(300.0f, 200.0f));
    Seconds(3.0f);
    DestroyTheBody();
    Seconds(0.5f);
    Lift();
    ASSERT_EQ(store.GetInt("HASLocalData", 0), 1);
    const glm::vec3 head = snake().SnakeHead()->position();
    const float yaw = snake().SnakeHead()->eulerAngles().y;
    const std::int32_t hp = snake().HP;
    ASSERT_GT(glm::length(head - glm::vec3(0.0f, 0.0f, -5.0f)), 3.0f) << "the head has left the start";

    StartGame();
    Frames(2);
    EXPECT_LT(glm::distance(snake().SnakeHead()->position(), head), 0.01f);
    EXPECT_NEAR(snake().SnakeHead()->eulerAngles().y, yaw, 0.5f);
    EXPECT_EQ(snake().HP, hp);
    EXPECT_TRUE(snake().Exorcisms.empty());

    TouchAndHold();
    EatOne();
    EXPECT_EQ(snake().Exorcisms.size(), 1u);
}

}  // namespace
}  // namespace hexapp::scenario
