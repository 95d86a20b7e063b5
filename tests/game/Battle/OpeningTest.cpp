// The first start's opening and the resumed start, through the entry component on the game's
// content: what the player sees before touching the screen for the first time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "game/Framework/Launch.h"

namespace hexgame::battletest {
namespace {

class OpeningTest : public BattleFixture {
  protected:
    // Frames of exactly representable length, so the settling second sums to 1.0 exactly.
    static constexpr float kFrame = 0.25f;

    void SetUp() override {
        BattleFixture::SetUp();
        Launch::RecordStepsInto(&steps);
    }
    void TearDown() override {
        Launch::RecordStepsInto(nullptr);
        BattleFixture::TearDown();
    }

    void PlaceLaunch() { hex::GameObject::Create("Launch")->AddComponent<Launch>(); }
    void Frame() { RunFrames(1, kFrame); }
    GameState GameStateNow() const { return GameStateMgr::Instance().CurState(); }
    float HeadZ() { return snake().SnakeHead()->position().z; }

    // A run played and saved by an earlier start of the program, on this test's store.
    void StoreARunFromAnEarlierStart() {
        {
            hex::Scene earlier;
            InitBattleManagers();
            SetBody({2, 1});
            CurrencyMgr::Instance().SetGold(300);
            battle().GameLVIndex = 2;
            battle().HasKill = 7;
            battle().SaveGameData();
            FreshBattleSingletons();
        }
        log.Clear();
    }

    std::vector<std::string> steps;
};

TEST_F(OpeningTest, AFirstStartRunsTheSnakeOverAnEnemyAndEndsPausedWithTheRunErased) {
    LocalSave::SetInt(CurrencyMgr::GOLD, 777);  // left over from an abandoned run
    PlaceLaunch();
    Frame();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "OpenNewGame");
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "初次开始"));
    EXPECT_EQ(CameraMgr::Instance().FocusGoal.Get(), nullptr);

    // Approach: nothing the snake gathers on the way is kept.
    int approachFrames = 1;
    while (HeadZ() < 0.0f && approachFrames < 100) {
        EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0) << "frame " << approachFrames;
        EXPECT_TRUE(LocalSave::GetList<std::int32_t>(PlayerMgr::ExorcismsLVS).empty());
        EXPECT_EQ(GameStateNow(), GameState::Loading);
        EXPECT_EQ(battle().State(), BattleState::Wait);
        Frame();
        ++approachFrames;
    }
    ASSERT_GE(HeadZ(), 0.0f);
    EXPECT_GT(approachFrames, 2);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);

    // Settling: four frames of 0.25 s sum to the second; the frame after them ends the opening.
    for (int frame = 1; frame <= 4; ++frame) {
        Frame();
        EXPECT_EQ(GameStateNow(), GameState::Loading) << "settling frame " << frame;
        EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
    }
    Frame();
    EXPECT_EQ(GameStateNow(), GameState::Main);
    EXPECT_EQ(battle().State(), BattleState::Pause);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 50);
    EXPECT_FALSE(LocalSave::GetBool(BattleMgr::HASLocalData, true));
    EXPECT_EQ(LocalSave::GetInt(BattleMgr::GAMELEVEL, -1), 0);
    EXPECT_EQ(LocalSave::GetInt(CurrencyMgr::GOLD, -1), 0);
    EXPECT_EQ(CameraMgr::Instance().FocusGoal.Get(), snake().SnakeHead());
    EXPECT_TRUE(IsOpen(BattleWindow::kWindowName));

    // The opening is over: the paused battle moves nothing.
    const glm::vec3 resting = snake().SnakeHead()->position();
    RunFrames(20, kFrame);
    EXPECT_EQ(snake().SnakeHead()->position(), resting);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 50);
}

TEST_F(OpeningTest, AStoredRunResumesPausedWithoutTheOpening) {
    StoreARunFromAnEarlierStart();
    PlaceLaunch();
    Frame();
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[steps.size() - 3], "BattleMgr.PauseGame");
    EXPECT_EQ(steps[steps.size() - 2], "GameStateMgr.SwitchState(Main)");
    EXPECT_EQ(steps.back(), "BattleMgr.ResumeWonLevel");
    EXPECT_FALSE(log.Contains(hex::LogLevel::Info, "初次开始"));
    EXPECT_EQ(GameStateNow(), GameState::Main);
    EXPECT_EQ(battle().State(), BattleState::Pause);
    EXPECT_EQ(battle().GameLVIndex, 2);
    EXPECT_EQ(battle().HasKill, 7);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 300);
    EXPECT_EQ(Levels(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(BuiltFor(SceneType::Scene_3));
    EXPECT_TRUE(LocalSave::GetBool(BattleMgr::HASLocalData, false));

    // Nothing drives the snake while the battle waits for the player's touch.
    const glm::vec3 resting = snake().SnakeHead()->position();
    RunFrames(20, kFrame);
    EXPECT_EQ(snake().SnakeHead()->position(), resting);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 300);

    // The touch: the entry component's ticks now reach the snake.
    battle().StartBattle();
    RunFrames(4, kFrame);
    EXPECT_GT(glm::distance(snake().SnakeHead()->position(), resting), 3.0f);
}

}  // namespace
}  // namespace hexgame::battletest
