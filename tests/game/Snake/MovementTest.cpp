#include <gtest/gtest.h>

#include <cmath>

#include "SnakeFixture.h"
#include "engine/core/Math.h"
#include "engine/loop/Time.h"

namespace hexgame::snaketest {
namespace {

class MovementTest : public SnakeFixture {
  protected:
    void SetUp() override {
        SnakeFixture::SetUp();
        snake().Init();
    }

    float HeadYaw() { return hex::EulerAngles(snake().SnakeHead()->rotation()).y; }

    // The tail stands on the last segment's node (the head's without segments), and the path
    // ends one node behind it.
    void ExpectPathEndsOneBehindTheTail() {
        const PathNode* tailNode =
            snake().Exorcisms.empty() ? snake().inputs.First() : snake().Exorcisms.back()->node;
        ASSERT_NE(tailNode, nullptr);
        EXPECT_EQ(snake().SnakeTail()->position(), tailNode->value);
        ASSERT_NE(tailNode->next, nullptr);
        EXPECT_EQ(tailNode->next, snake().inputs.Last());
    }
};

TEST(Angle360Test, GivesTheCompassHeading) {
    struct Case {
        glm::vec3 direction;
        float heading;
    };
    const Case cases[] = {
        {{0, 0, 1}, 0.0f},  {{1, 0, 0}, 90.0f},   {{0, 0, -1}, 180.0f}, {{-1, 0, 0}, 270.0f},
        {{1, 0, 1}, 45.0f}, {{-1, 0, 1}, 315.0f}, {{0, 0, 0}, 0.0f},    {{3, 0, 0}, 90.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PlayerMgr::Angle_360(c.direction, {0, 0, 1}), c.heading, 1e-4f)
            << c.direction.x << "," << c.direction.z;
    }
}

TEST_F(MovementTest, EachStepMovesTurnsAndRecordsTheHead) {
    PlayerInput::Instance().ForceSetInput({1, 0, 0}, false);
    const glm::vec3 start = snake().SnakeHead()->position();
    Steps(5);
    ExpectNear(snake().SnakeHead()->position(), start + glm::vec3(5 * 0.08f, 0, 0));
    EXPECT_NEAR(HeadYaw(), 90.0f, 1e-3f);
    EXPECT_EQ(snake().inputs.First()->value, snake().SnakeHead()->position());
    ExpectPathEndsOneBehindTheTail();

    // A steering vector of length 0.5 halves the speed.
    PlayerInput::Instance().ForceSetInput({0, 0, 0.5f}, false);
    const glm::vec3 before = snake().SnakeHead()->position();
    Steps(10);
    ExpectNear(snake().SnakeHead()->position(), before + glm::vec3(0, 0, 10 * 0.04f));
    EXPECT_NEAR(HeadYaw(), 0.0f, 1e-3f);
}

TEST_F(MovementTest, AZeroSteeringVectorFreezesTheHeadButTheBodyStaysLaidOut) {
    PlayerInput::Instance().ForceSetInput({1, 0, 0}, false);
    Steps(3);
    PlayerInput::Instance().ForceSetInput({0, 0, 0}, false);
    const glm::vec3 position = snake().SnakeHead()->position();
    const float yaw = HeadYaw();
    const PathNode* first = snake().inputs.First();
    const int count = snake().inputs.Count();

    // A segment pushed off its place is put back by the next step's layout pass.
    snake().Exorcisms[0]->Trans->SetPosition({50, 0, 50});
    Steps(4);
    EXPECT_EQ(snake().SnakeHead()->position(), position);
    EXPECT_NEAR(HeadYaw(), yaw, 1e-4f);
    EXPECT_EQ(snake().inputs.First(), first);
    EXPECT_EQ(snake().inputs.Count(), count);
    EXPECT_EQ(snake().Exorcisms[0]->Trans->position(), snake().Exorcisms[0]->node->value);
}

TEST_F(MovementTest, AnEmptyBodyPutsTheTailOnTheHeadsNodeAndKeepsTwoNodes) {
    SetBody({});
    snake().MoveSnakeToInitPos();
    EXPECT_EQ(snake().inputs.Count(), 2);
    EXPECT_EQ(snake().SnakeTail()->position(), snake().inputs.First()->value);
    EXPECT_EQ(snake().SnakeTail()->localScale(), glm::vec3(0.6f));
    EXPECT_EQ(snake().SnakeHead()->localScale(), glm::vec3(0.6f));  // (MaxLV 1 + 2) x 0.2

    PlayerInput::Instance().ForceSetInput({0, 0, 1}, false);
    Steps(20);
    EXPECT_EQ(snake().inputs.Count(), 2);
    ExpectPathEndsOneBehindTheTail();
}

TEST_F(MovementTest, ALevelOneSegmentStandsFourNodesBehindTheHead) {
    SetBody({1});
    // 0.3 / 0.08 = 3.75 rounds to 4; the tail shares the segment's node.
    EXPECT_EQ(PathIndexOf(snake().Exorcisms[0]->node), 4);
    EXPECT_EQ(snake().inputs.Count(), 6);
    EXPECT_EQ(snake().SnakeTail()->localScale(), glm::vec3(0.6f));
    ExpectPathEndsOneBehindTheTail();
}

TEST_F(MovementTest, SegmentsLieEndToEndInWholeNodes) {
    // Half lengths in nodes at speed 4: level 1 -> 4 (3.75), level 2 -> 5, level 4 -> 8 (7.5 ties
    // to even), level 8 -> 12 (12.5 ties to even).
    SetBody({8, 4, 2, 1});
    EXPECT_EQ(Levels(), (std::vector<int>{8, 4, 2, 1}));
    const int expected[] = {12, 12 + 12 + 8, 12 + 12 + 8 + 8 + 5, 12 + 12 + 8 + 8 + 5 + 5 + 4};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(PathIndexOf(snake().Exorcisms[k]->node), expected[k]) << k;
    EXPECT_EQ(snake().SnakeTail()->localScale(), glm::vec3(0.6f));
    EXPECT_EQ(snake().SnakeHead()->localScale(), glm::vec3(2.0f));  // (8 + 2) x 0.2
    ExpectPathEndsOneBehindTheTail();

    // Walking on, every segment keeps its distance in nodes and faces away from the head (the head
    // goes +x, so segments face -x); the tail faces toward the head.
    PlayerInput::Instance().ForceSetInput({1, 0, 0}, false);
    Steps(60);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(PathIndexOf(snake().Exorcisms[k]->node), expected[k]) << k;
    EXPECT_NEAR(hex::EulerAngles(snake().Exorcisms[0]->Trans->rotation()).y, 270.0f, 1e-3f);
    EXPECT_NEAR(hex::EulerAngles(snake().SnakeTail()->rotation()).y, 90.0f, 1e-3f);
    ExpectPathEndsOneBehindTheTail();
}

// Many segments whose halves round up need more nodes than the length check provides; the path
// is lengthened as the walk needs it instead of running off its end.
TEST_F(MovementTest, ALongBodyOfRoundedUpHalvesNeverRunsOffThePath) {
    SetBody({});
    for (int i = 0; i < 24; ++i) {
        snake().ExtendExorcisms(4);
        snake().ExtendExorcisms(9);
    }
    ASSERT_EQ(snake().Exorcisms.size(), 48u);
    PlayerInput::Instance().ForceSetInput({0, 0, 1}, false);
    Steps(3);
    ExpectPathEndsOneBehindTheTail();
}

// The opening routine's way of driving the snake: once per frame, with the frame's delta time.
class FrameCaller final : public hex::Component {
    HEX_COMPONENT(FrameCaller)

  public:
    void Update() override { PlayerMgr::Instance().OnFixUpdate(); }
};

TEST_F(MovementTest, ShortCallsOnlyAccumulateAndLongOnesRunSeveralSteps) {
    ticker->SetEnabled(false);
    hex::GameObject::Create("Opening")->AddComponent<FrameCaller>();
    PlayerInput::Instance().ForceSetInput({0, 0, 1}, false);
    snake().belongLattice = nullptr;  // the first step that runs reports the head's cell
    MessageLog messages;
    const glm::vec3 start = snake().SnakeHead()->position();

    struct Frame {
        float seconds;
        int stepsSoFar;
        int latticeMessagesSoFar;
    };
    const Frame frames[] = {
        {0.015f, 0, 0},  // 0.015 owed: nothing at all, not even the lattice check
        {0.015f, 1, 1},  // 0.03: one step, 0.01 kept
        {0.045f, 3, 1},  // 0.055: two steps in one call, 0.015 kept; the same cell, no message
    };
    for (const Frame& frame : frames) {
        RunFrames(1, frame.seconds);
        ExpectNear(snake().SnakeHead()->position(), start + glm::vec3(0, 0, 0.08f * frame.stepsSoFar));
        EXPECT_EQ(messages.Count(SendType::LatticeChange), frame.latticeMessagesSoFar);
    }
    EXPECT_NEAR(snake().moveCylceTimer, 0.015f, 1e-6f);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].As<msg::LatticeChange>().cell, snake().belongLattice);
    EXPECT_EQ(snake().belongLattice,
              Battlefield::Instance().getLatticeByVector3(snake().SnakeHead()->position()));
}

TEST_F(MovementTest, EnteringAnotherCellIsReportedOnce) {
    MessageLog messages;
    PlayerInput::Instance().ForceSetInput({0, 0, 1}, false);
    // From z = -5 (cell (0, -1), centre z = -6.93) the head reaches the (0, 0) cell's 4.0 radius
    // after the point where the candidate index changes, z = -3.4641.
    Steps(30);  // z = -2.6
    ASSERT_EQ(messages.Count(SendType::LatticeChange), 1);
    EXPECT_EQ(messages.entries[0].As<msg::LatticeChange>().cell, Battlefield::Instance().GetByIndex(0, 0));
    Steps(10);
    EXPECT_EQ(messages.Count(SendType::LatticeChange), 1);
}

TEST_F(MovementTest, MoveSnakeToInitPosStartsAgainAtTheOrigin) {
    PlayerInput::Instance().ForceSetInput({1, 0, 1}, true);
    Steps(40);
    snake().SaveSnakeData();
    hex::ParticleSystem* smog = snake().Exorcisms[0]->smog.Get();
    ASSERT_NE(smog, nullptr);
    smog->Play();
    snake().MoveSnakeToInitPos();
    EXPECT_EQ(snake().SnakeHead()->position(), glm::vec3(0.0f));
    EXPECT_NEAR(HeadYaw(), 0.0f, 1e-4f);
    EXPECT_EQ(snake().inputs.First()->value, glm::vec3(0.0f));
    ExpectNear(snake().inputs.First()->next->value, {0, 0, -0.08f}, 1e-6f);
    // The two level-1 segments line up behind the origin along -z.
    ExpectNear(snake().Exorcisms[0]->Trans->position(), {0, 0, -0.32f});
    ExpectNear(snake().Exorcisms[1]->Trans->position(), {0, 0, -0.96f});
    ExpectPathEndsOneBehindTheTail();
    EXPECT_TRUE(LocalSave::GetList<float>(PlayerMgr::Inputs_X).empty());
    EXPECT_TRUE(LocalSave::GetList<float>(PlayerMgr::Inputs_Z).empty());
    // The steering is left as it was.
    EXPECT_NEAR(PlayerInput::Instance().moveInput.x, std::sqrt(0.5f), 1e-6f);

    // Smoke stops at once and comes back 0.1 seconds later.
    EXPECT_FALSE(smog->isPlaying());
    RunFrames(3, 0.02f);
    EXPECT_FALSE(smog->isPlaying());
    RunFrames(5, 0.02f);
    EXPECT_TRUE(smog->isPlaying());
}

TEST_F(MovementTest, TheTailLogsWhereItStands) {
    log.Clear();
    snake().ReLoadExorcisms();
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "SnakeTail.position (0.00, 0.00, -5.96)"));
}

}  // namespace
}  // namespace hexgame::snaketest
