/*
 * Plays whole battles through the singleton managers and checks the state machine, the kill goal,
 * and what is kept in memory against what is kept in the store. A test usually stages values,
 * calls StartUp, enters play with StartBattle, and then posts kills or forces a defeat while
 * RunSeconds advances the delayed steps. The store has to be filled before StartUp, because that
 * is when the managers read it. Kills work through posted messages and take effect at once,
 * whereas the game-over window and the restart curtain need frames to pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "game/UI/GameOverWindow.h"
#include "game/UI/GameVictoryWindow.h"

namespace hexgame::battletest {
namespace {

class BattleMgrTest : public BattleFixture {};

// ---- Levels -----------------------------------------------------------------------------------

struct LevelCase {
    // Zero-based, while the log lines and the stored highest level count from one.
    std::int32_t levelIndex;
    std::int32_t needKill;
    SceneType scene;
};

TEST_F(BattleMgrTest, TheKillGoalGrowsByThirtyAndTheSceneTypeCyclesWithTheLevel) {
    // The goal is 30 * (index + 1), and the scene type is the index modulo 3: index 4 gives 150
    // kills and the second type.
    const LevelCase cases[] = {
        {0, 30, SceneType::Scene_1},  {1, 60, SceneType::Scene_2},  {2, 90, SceneType::Scene_3},
        {3, 120, SceneType::Scene_1}, {4, 150, SceneType::Scene_2}, {5, 180, SceneType::Scene_3},
        {6, 210, SceneType::Scene_1},
    };
    for (const LevelCase& c : cases) {
        battle().GameLVIndex = c.levelIndex;
        EXPECT_EQ(battle().NeedKill(), c.needKill) << c.levelIndex;
        EXPECT_EQ(BattleMgr::SceneTypeOf(c.levelIndex), c.scene) << c.levelIndex;
    }
}

TEST_F(BattleMgrTest, StartUpRestoresTheStoredLevelAndBuildsItsSceneType) {
    // Index 4 has a goal of 150, and 4 modulo 3 is 1, hence the second scene type below.
    LocalSave::SetInt(BattleMgr::GAMELEVEL, 4);
    LocalSave::SetInt(BattleMgr::HASKILL, 17);
    StartUp();
    EXPECT_EQ(battle().State(), BattleState::Wait);
    EXPECT_EQ(battle().GameLVIndex, 4);
    EXPECT_EQ(battle().HasKill, 17);
    EXPECT_EQ(battle().NeedKill(), 150);
    EXPECT_EQ(battle().MaxLv, 1);  // until the first frame of play
    EXPECT_TRUE(BuiltFor(SceneType::Scene_2));
    ASSERT_NE(snake().SnakeHead(), nullptr);

    battle().StartBattle();
    // One frame of play is enough for the battle update to take the highest level over from the
    // snake.
    RunFrames(1);
    EXPECT_EQ(battle().MaxLv, snake().MaxLV());
}

// Each bad value falls back on its own: negative counters become 0 and the absurd highest level
// becomes 1. Start-up still completes and builds the first scene type.
TEST_F(BattleMgrTest, CorruptStoredLevelValuesAreLoggedAndReplaced) {
    LocalSave::SetInt(BattleMgr::GAMELEVEL, -3);
    LocalSave::SetInt(BattleMgr::HASKILL, -1);
    LocalSave::SetInt(BattleMgr::MAXLV, 1'000'000'000);
    StartUp();
    EXPECT_EQ(battle().GameLVIndex, 0);
    EXPECT_EQ(battle().HasKill, 0);
    EXPECT_EQ(battle().MaxLv, 1);
    EXPECT_TRUE(BuiltFor(SceneType::Scene_1));
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "\"GameLv\" = -3"));
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "\"MaxLv\" = 1000000000"));
}

// ---- Ticks ------------------------------------------------------------------------------------

TEST_F(BattleMgrTest, OnlyTheGameStateMovesTheSnake) {
    StartUp();
    // The level 3 segment matters: MaxLv would rise to 3 if a frozen state let the battle update
    // through, so its staying at 1 is part of the proof.
    SetBody({3, 1});
    struct Freeze {
        const char* name;
        void (*enter)(BattleMgr&);
    };
    // The cases run in turn on one battle. Wait needs no action because StartUp leaves the battle
    // there, and the half second spent in GameOver ends well before the delayed game-over window.
    const Freeze frozen[] = {
        {"Wait", [](BattleMgr&) {}},
        {"Pause", [](BattleMgr& b) { b.PauseGame(); }},
        {"GameOver", [](BattleMgr& b) { b.GameOver(); }},
    };
    for (const Freeze& f : frozen) {
        f.enter(battle());
        const glm::vec3 before = snake().SnakeHead()->position();
        // The recorded path must not grow either, even if the head stands still.
        const int path = snake().inputs.Count();
        RunSeconds(0.5f);
        EXPECT_EQ(snake().SnakeHead()->position(), before) << f.name;
        EXPECT_EQ(snake().inputs.Count(), path) << f.name;
        EXPECT_EQ(battle().MaxLv, 1) << f.name;
    }

    battle().StartBattle();
    const glm::vec3 before = snake().SnakeHead()->position();
    RunSeconds(0.5f);
    // More than 1.5 units in half a second means over 3 units per second, well beyond any jitter.
    EXPECT_GT(glm::distance(snake().SnakeHead()->position(), before), 1.5f);
    EXPECT_EQ(battle().MaxLv, 3);
}

// ---- Victory ----------------------------------------------------------------------------------

TEST_F(BattleMgrTest, TheThirtiethKillWinsTheFirstLevel) {
    StartUp();
    WindowMgr::Instance().OpenWindow<BattleWindow>();
    battle().StartBattle();
    // Stops one short of the goal of 30. The helper closes the card choice whenever it opens,
    // since that window would otherwise leave the battle out of play.
    KillThroughTheCardChoice(29);
    EXPECT_EQ(battle().HasKill, 29);
    EXPECT_EQ(battle().State(), BattleState::Game);
    EXPECT_FALSE(IsOpen(GameVictoryWindow::kWindowName));

    Kill();
    EXPECT_EQ(battle().HasKill, 30);
    EXPECT_EQ(battle().State(), BattleState::Pause);
    EXPECT_TRUE(IsOpen(GameVictoryWindow::kWindowName));
    EXPECT_FALSE(IsOpen(BattleWindow::kWindowName));
    EXPECT_EQ(LocalSave::GetInt(BattleMgr::ReachMaxLv, 0), 1);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "达到新的关卡1"));
    // The won level is stored once every handler of the winning kill has run.
    EXPECT_EQ(LocalSave::GetInt(BattleMgr::HASKILL, -1), 30);
}

// One completion of a level: the highest level stored before it, whether the new-level line is
// logged, and the highest level stored after it.
struct ReachCase {
    std::int32_t storedReach;
    std::int32_t levelIndex;
    bool reported;
    std::int32_t reachAfter;
};

// Completing index i counts as level i + 1, and it is logged and stored only when it exceeds the
// stored value. With 3 stored, index 1 is level 2 and changes nothing; with 1 stored, the same
// level 2 is new.
TEST_F(BattleMgrTest, TheHighestCompletedLevelOnlyGrows) {
    const ReachCase cases[] = {
        {0, 0, true, 1},   // first completion of level 1
        {1, 0, false, 1},  // level 1 again, after a restart
        {3, 1, false, 3},  // an earlier level after reaching level 3
        {1, 1, true, 2},
    };
    // StartUp is left out, so each case sets the level and the kill count directly. From the
    // second case on the battle is already in Pause, and reaching the goal still counts there.
    Wiring::ConnectOnly<BattleMgr>();
    for (const ReachCase& c : cases) {
        LocalSave::SetInt(BattleMgr::ReachMaxLv, c.storedReach);
        // The first two cases concern the same level 1 line, so the first one's entry has to go
        // before the second can prove its absence.
        log.Clear();
        battle().GameLVIndex = c.levelIndex;
        // One below the goal, so a single kill completes the level: at index 1 that is 59 of 60.
        battle().HasKill = battle().NeedKill() - 1;
        Kill();
        const std::string line = "达到新的关卡" + std::to_string(c.levelIndex + 1);
        EXPECT_EQ(log.Contains(hex::LogLevel::Info, line), c.reported)
            << c.storedReach << " " << c.levelIndex;
        EXPECT_EQ(LocalSave::GetInt(BattleMgr::ReachMaxLv, 0), c.reachAfter) << c.storedReach;
        EXPECT_EQ(battle().State(), BattleState::Pause);
    }
}

TEST_F(BattleMgrTest, TheNextLevelStartsAtTheOriginWithTheNextSceneType) {
    StartUp();
    battle().StartBattle();
    // Playing for a second and saving leaves a path in the store, which the next level then has to
    // replace. Without it the later size check could not tell a fresh path from a missing one.
    RunSeconds(1.0f);
    battle().SaveGameData();
    ASSERT_FALSE(LocalSave::GetList<float>(PlayerMgr::Inputs_X).empty());
    // Indexed by level - 1, as the loop counts the level being entered; index 3 wraps round to the
    // first scene type.
    const SceneType expected[] = {SceneType::Scene_2, SceneType::Scene_3, SceneType::Scene_1};
    for (int level = 1; level <= 3; ++level) {
        // Asks for just the kills still missing: 30, then 60, then 90. The battle is not started
        // again after NextLv, so the later rounds also show that kills count in the Wait state.
        Kill(battle().NeedKill() - battle().HasKill);
        ASSERT_EQ(battle().State(), BattleState::Pause);
        battle().NextLv();
        EXPECT_EQ(battle().State(), BattleState::Wait);
        EXPECT_EQ(battle().GameLVIndex, level);
        EXPECT_EQ(battle().HasKill, 0);
        EXPECT_EQ(LocalSave::GetInt(BattleMgr::GAMELEVEL, -1), level);
        EXPECT_EQ(LocalSave::GetInt(BattleMgr::HASKILL, -1), 0);
        EXPECT_EQ(snake().SnakeHead()->position(), glm::vec3(0.0f));
        // The new level is stored whole: its fresh path, not the old level's.
        EXPECT_TRUE(LocalSave::GetBool(BattleMgr::HASLocalData, false));
        EXPECT_EQ(LocalSave::GetList<float>(PlayerMgr::Inputs_X).size(), snake().inputs.Count());
        EXPECT_TRUE(BuiltFor(expected[level - 1])) << level;
        EXPECT_TRUE(IsOpen(BattleWindow::kWindowName));
    }
}

// ---- Defeat and revive ------------------------------------------------------------------------

TEST_F(BattleMgrTest, DefeatErasesTheStoredRunBeforeTheGameOverWindowOpens) {
    StartUp();
    // All the values differ from their defaults, so the zeros read back later can only come from
    // the erasure.
    CurrencyMgr::Instance().SetGold(120);
    ScoreMgr::Instance().SetScore(9);
    CardMgr::Instance().SetAddGold(0.25f);
    battle().GameLVIndex = 2;
    battle().SaveGameData();
    ASSERT_TRUE(LocalSave::GetBool(BattleMgr::HASLocalData, false));
    WindowMgr::Instance().OpenWindow<BattleWindow>();
    battle().StartBattle();

    battle().GameOver();
    EXPECT_EQ(battle().State(), BattleState::GameOver);
    // The number logged is the level index plus one.
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "GameOver3"));
    EXPECT_FALSE(LocalSave::GetBool(BattleMgr::HASLocalData, true));
    EXPECT_EQ(LocalSave::GetInt(BattleMgr::GAMELEVEL, -1), 0);
    EXPECT_EQ(LocalSave::GetInt(CurrencyMgr::GOLD, -1), 0);
    EXPECT_EQ(LocalSave::GetInt(ScoreMgr::SCORE, -1), 0);
    EXPECT_EQ(LocalSave::GetFloat(CardMgr::KILLADDGOLD, -1.0f), 0.0f);
    EXPECT_TRUE(LocalSave::GetList<std::int32_t>(PlayerMgr::ExorcismsLVS).empty());
    EXPECT_TRUE(LocalSave::GetList<std::string>(SceneMgr::OBJNAMES).empty());
    // The run stays in memory for a revive.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 120);
    EXPECT_EQ(battle().GameLVIndex, 2);
    EXPECT_FALSE(IsOpen(BattleWindow::kWindowName));
    EXPECT_FALSE(IsOpen(GameOverWindow::kWindowName));

    // Brackets the delay of about three seconds: nothing has happened after 2.9, and by 3.1 the
    // window is open and the snake hidden. Both belong to the same delayed step.
    RunSeconds(2.9f);
    EXPECT_FALSE(IsOpen(GameOverWindow::kWindowName));
    EXPECT_TRUE(snake().SnakeHead()->gameObject().activeSelf());
    RunSeconds(0.2f);
    EXPECT_TRUE(IsOpen(GameOverWindow::kWindowName));
    EXPECT_FALSE(snake().SnakeHead()->gameObject().activeSelf());
    // The delayed step must not store the run again.
    EXPECT_FALSE(LocalSave::GetBool(BattleMgr::HASLocalData, true));
}

TEST_F(BattleMgrTest, ASecondLethalHitWhileTheDefeatRunsIsIgnored) {
    StartUp();
    battle().StartBattle();
    battle().GameOver();
    battle().GameOver();
    const std::vector<std::string> info = log.Texts(hex::LogLevel::Info);
    // The log line stands for the body of the defeat, so a count of one shows that the second call
    // returned early.
    EXPECT_EQ(std::count(info.begin(), info.end(), "GameOver1"), 1);
    RunSeconds(3.5f);
    EXPECT_EQ(WindowMgr::Instance().openList, std::vector<std::string>{"GameOverWindow"});
    // One delayed game-over window: hiding the snake again later would be the repeat's.
    snake().SnakeShow();
    // Longer than the delay, so a second pending step would have hidden the head again by now.
    RunSeconds(3.5f);
    EXPECT_TRUE(snake().SnakeHead()->gameObject().activeSelf());
}

TEST_F(BattleMgrTest, TheGoalReachedInTheStepThatKilledTheHeadWaitsForTheRevive) {
    StartUp();
    battle().StartBattle();
    KillThroughTheCardChoice(29);
    // The defeat comes first, so the winning kill arrives in the GameOver state: it is counted,
    // but no victory follows and the state is not overwritten.
    battle().GameOver();
    Kill();  // the same physics step
    EXPECT_EQ(battle().HasKill, 30);
    EXPECT_EQ(battle().State(), BattleState::GameOver);
    EXPECT_FALSE(IsOpen(GameVictoryWindow::kWindowName));
    RunSeconds(3.5f);
    EXPECT_EQ(WindowMgr::Instance().openList, std::vector<std::string>{"GameOverWindow"});

    battle().LossButContinueGame();
    WindowMgr::Instance().CloseWindow<GameOverWindow>();
    battle().StartBattle();
    // The revive keeps the kills, so this one goes past the goal of 30. It still wins, which means
    // the goal is met at or above the number, not just on it.
    Kill();
    EXPECT_EQ(battle().State(), BattleState::Pause);
    EXPECT_TRUE(IsOpen(GameVictoryWindow::kWindowName));
}

TEST_F(BattleMgrTest, AHitFarBeyondTheHeadsHitPointsStillLetsTheReviveHealItFully) {
    StartUp();
    battle().StartBattle();
    RunFrames(1);
    // Goes through the same attack message as a real hit. The damage stops at 0 hit points, so no
    // huge debt is left for the revive to make up.
    Send::Post(msg::BeAttack{snake().SnakeHead(), std::int32_t{100000}});
    EXPECT_EQ(snake().HP, 0);
    EXPECT_EQ(battle().State(), BattleState::GameOver);
    RunSeconds(3.5f);
    battle().LossButContinueGame();
    EXPECT_EQ(snake().HP, snake().MaxHP());
}

TEST_F(BattleMgrTest, ARevivePastMinusFiveRestoresEveryLevelReachedAtFullHealth) {
    StartUp();
    SetBody({3, 1});
    battle().StartBattle();
    RunFrames(1);
    // The frame of play has raised MaxLv to 3. The revive adds segments according to the highest
    // level reached, so the expected body below depends on this value.
    ASSERT_EQ(battle().MaxLv, 3);
    // Nearly empty hit points on the old segments make the later check prove healing, not just
    // full new segments.
    for (const auto& torso : snake().Exorcisms)
        torso->Hp = 1;
    // Set directly, because a hit through the attack message stops at 0 and could not produce a
    // negative value.
    snake().HP = -5;
    battle().GameOver();
    RunSeconds(3.5f);
    ASSERT_FALSE(snake().SnakeHead()->gameObject().activeSelf());

    battle().LossButContinueGame();
    EXPECT_TRUE(snake().SnakeHead()->gameObject().activeSelf());
    // The surviving 3 and 1 are joined by one new segment for each of the levels 3, 2 and 1, and
    // the result is ordered from the highest level down.
    EXPECT_EQ(Levels(), (std::vector<int>{3, 3, 2, 1, 1}));
    for (const auto& torso : snake().Exorcisms)
        EXPECT_EQ(torso->Hp, torso->MaxHP()) << "level " << torso->LV;
    EXPECT_EQ(snake().HP, snake().MaxHP());
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "PlayerMgr.MaxHP:"));
    EXPECT_EQ(battle().State(), BattleState::Wait);
    EXPECT_TRUE(IsOpen(BattleWindow::kWindowName));
    // The defeat erased the stored run, so the revive has to write it again, with the rebuilt body
    // and the healed head.
    EXPECT_TRUE(LocalSave::GetBool(BattleMgr::HASLocalData, false));
    EXPECT_EQ(LocalSave::GetList<std::int32_t>(PlayerMgr::ExorcismsLVS),
              (std::vector<std::int32_t>{3, 3, 2, 1, 1}));
    EXPECT_EQ(LocalSave::GetInt(PlayerMgr::HeadHP, 0), snake().MaxHP());
}

// ---- Restart ----------------------------------------------------------------------------------

TEST_F(BattleMgrTest, ARestartBehindTheCurtainStartsAFreshRunAtLevelOne) {
    StartUp();
    // The highest completed level belongs to the player, not to the run, and is the one value here
    // that must outlive the restart.
    LocalSave::SetInt(BattleMgr::ReachMaxLv, 3);
    // From here on each part of the run is moved off its starting value, so a manager that the
    // restart missed would show up below.
    SetBody({4, 2, 1});
    snake().SetSpeed(6.0f);
    PlayerViewMgr::Instance().ChangeHat(2);
    CurrencyMgr::Instance().SetGold(500);
    ScoreMgr::Instance().SetScore(7);
    CardMgr::Instance().SetEnergy(5);
    CardMgr::Instance().SetAddGold(0.2f);
    CardMgr::Instance().SetKillAndCure(0.1f);
    battle().GameLVIndex = 2;
    battle().HasKill = 10;
    battle().StartBattle();
    RunFrames(1);
    battle().GameOver();
    RunSeconds(3.5f);

    battle().ReStartGame();
    // The reset needs these frames: ReStartGame only begins the curtain, and the new run is set up
    // once it covers the screen.
    RunSeconds(2.1f);  // the curtain covers; the run is reset behind it
    EXPECT_EQ(battle().State(), BattleState::Wait);
    EXPECT_EQ(battle().GameLVIndex, 0);
    EXPECT_EQ(battle().HasKill, 0);
    // Zero here, unlike the 1 after a start-up; the next frame of play sets it from the new body.
    EXPECT_EQ(battle().MaxLv, 0);
    EXPECT_EQ(CardMgr::Instance().enegry, 0);
    EXPECT_EQ(CardMgr::Instance().AddGold(), 0.0f);
    EXPECT_EQ(CardMgr::Instance().KillAndCure(), 0.0f);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
    EXPECT_EQ(ScoreMgr::Instance().Score(), 0);
    EXPECT_EQ(LocalSave::GetInt(CurrencyMgr::GOLD, -1), 0);
    EXPECT_EQ(LocalSave::GetInt(ScoreMgr::SCORE, -1), 0);

    EXPECT_TRUE(snake().SnakeHead()->gameObject().activeSelf());
    // A fresh run begins with two level 1 segments, whatever the old body was.
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1}));
    EXPECT_EQ(snake().HP, snake().MaxHP());
    EXPECT_EQ(snake().Speed(), PlayerMgr::DefaulSpeed);
    EXPECT_EQ(snake().SnakeHead()->position(), glm::vec3(0.0f));
    EXPECT_EQ(PlayerViewMgr::Instance().hatIndex, 0);
    EXPECT_TRUE(BuiltFor(SceneType::Scene_1));
    RunSeconds(2.1f);  // the curtain rises
    EXPECT_TRUE(IsOpen(BattleWindow::kWindowName));

    // The new run is stored as it stands: a start now resumes its first level.
    EXPECT_TRUE(LocalSave::GetBool(BattleMgr::HASLocalData, false));
    EXPECT_EQ(LocalSave::GetInt(BattleMgr::ReachMaxLv, 0), 3);

    // Level 1 completed again: no new completion.
    log.Clear();
    battle().StartBattle();
    // Thirty kills complete index 0, which is level 1 and below the stored 3. The text searched
    // for afterwards carries no number, so a report of any level would be caught.
    Kill(30);
    EXPECT_EQ(battle().State(), BattleState::Pause);
    EXPECT_FALSE(log.Contains(hex::LogLevel::Info, "达到新的关卡"));
}

// ---- The stored run ---------------------------------------------------------------------------

TEST_F(BattleMgrTest, SavingStoresEveryPartOfTheRunAndKeepsTheHat) {
    StartUp();
    SetBody({2, 1});
    PlayerViewMgr::Instance().ChangeHat(3);
    CurrencyMgr::Instance().SetGold(77);
    CardMgr::Instance().SetEnergy(4);
    battle().GameLVIndex = 1;
    battle().HasKill = 12;
    battle().StartBattle();
    RunSeconds(1.0f);
    // Counters written behind the managers' backs are written again from memory.
    LocalSave::SetInt(CurrencyMgr::GOLD, 0);
    LocalSave::SetInt(CardMgr::ENEGRY, 0);

    // One call has to write the parts owned by several managers: level and kills, body and path,
    // world objects, gold, energy and hat.
    battle().SaveGameData();
    EXPECT_TRUE(LocalSave::GetBool(BattleMgr::HASLocalData, false));
    EXPECT_EQ(LocalSave::GetInt(BattleMgr::GAMELEVEL, -1), 1);
    EXPECT_EQ(LocalSave::GetInt(BattleMgr::HASKILL, -1), 12);
    EXPECT_EQ(LocalSave::GetList<std::int32_t>(PlayerMgr::ExorcismsLVS), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(LocalSave::GetList<float>(PlayerMgr::Inputs_X).size(),
              static_cast<std::size_t>(snake().inputs.Count()));
    // Objects count whether they stand in the scene now or are kept as hidden records by cell, so
    // one stored name is expected for each of either kind.
    std::size_t world = SceneMgr::Instance().ObjInScene.size();
    for (const auto& [cell, records] : SceneMgr::Instance().HiddenObjcets)
        world += records.size();
    // Rules out an empty world, where the comparison of sizes would pass with zero on both sides.
    EXPECT_GT(world, 0u);
    EXPECT_EQ(LocalSave::GetList<std::string>(SceneMgr::OBJNAMES).size(), world);
    EXPECT_EQ(LocalSave::GetInt(CurrencyMgr::GOLD, -1), 77);
    EXPECT_EQ(LocalSave::GetInt(CardMgr::ENEGRY, -1), 4);
    EXPECT_EQ(LocalSave::GetInt(PlayerViewMgr::SNAKEHHapindex, -1), 3);
    EXPECT_EQ(PlayerViewMgr::Instance().hatIndex, 3);
    // Every batch opened during the save has been closed again; the same is checked after the
    // erasure.
    EXPECT_EQ(store.BatchDepth(), 0);

    battle().DeleteGameData();
    EXPECT_FALSE(LocalSave::GetBool(BattleMgr::HASLocalData, true));
    EXPECT_EQ(LocalSave::GetInt(BattleMgr::GAMELEVEL, -1), 0);
    EXPECT_EQ(LocalSave::GetInt(BattleMgr::HASKILL, -1), 0);
    EXPECT_EQ(LocalSave::GetInt(CardMgr::ENEGRY, -1), 0);
    // Saving keeps the hat, but erasing the run clears its stored index along with the rest.
    EXPECT_EQ(LocalSave::GetInt(PlayerViewMgr::SNAKEHHapindex, -1), 0);
    EXPECT_EQ(store.BatchDepth(), 0);
    // Erasing touches only the store.
    EXPECT_EQ(battle().GameLVIndex, 1);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 77);
    EXPECT_EQ(Levels(), (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace hexgame::battletest
