#pragma once
// The battle: the state that runs or freezes it, the current level and the enemies eaten in it,
// and the rule that finishes a level (GameLVIndex x 30 + 30 kills). It forwards the engine's
// ticks to the snake, the enemies and the strikes while the state is Game, builds each level's
// world, and carries out victory, defeat, revive and restart.
//
// The stored run. SaveGameData is one snapshot of the whole run (level, kills, snake, map, gold,
// score, energy, card bonuses, hat) in one store batch, and nothing of the run is written
// between snapshots: an abrupt end of the program at any moment leaves one moment of play, at
// most losing what happened since the last snapshot. Snapshots are taken wherever the player
// may leave: the finger lifted, a won level (before its victory window), the next level built
// behind the shop, each purchase and leaving the shop, the card window closed, a revive, a
// restart, and the program ending or going out of sight (SaveGameDataIfStored). DeleteGameData
// (one batch too) erases the run.
//
// Defeat erases the stored run at once (a player who quits on the game-over screen starts
// afresh); the live snake, level, gold and cards stay in memory for a revive, which stores the
// run again. A second lethal hit while the defeat is running is ignored, and so is reaching the
// kill goal then (the kill counts; the level is won by the first kill after a revive).
#include <cstdint>
#include <string_view>

#include "game/Battle/BattleState.h"
#include "game/Framework/Messages.h"
#include "game/Framework/Singleton.h"
#include "game/World/SceneMgr.h"

namespace hexgame {

class BattleMgr : public Singleton<BattleMgr> {
  public:
    // Save keys.
    static constexpr std::string_view GAMELEVEL = "GameLv";
    static constexpr std::string_view HASKILL = "HasKill";
    static constexpr std::string_view MAXLV = "MaxLv";
    static constexpr std::string_view HASLocalData = "HASLocalData";
    static constexpr std::string_view ReachMaxLv = "ReachMaxLv";

    // The engine's time scale while the battle runs (the battle screen sets it).
    static constexpr float BattleTimeScale = 1.0f;
    static constexpr std::int32_t kKillsPerLevel = 30;
    static constexpr float kVictoryAdDelay = 1.0f;
    static constexpr float kGameOverWindowDelay = 3.0f;
    static constexpr float kGameOverAdDelay = 1.0f;
    // A stored level index beyond this is corrupt (its kill goal would overflow).
    static constexpr std::int32_t kMaxLevelIndex = 1'000'000;

    BattleMgr() = default;

    // Current level, from 0; players see GameLVIndex + 1.
    std::int32_t GameLVIndex = 0;
    // Enemies eaten in the current level.
    std::int32_t HasKill = 0;
    // Highest snake level seen while playing since start-up or the last restart; the revive
    // gives back one segment of every level up to it.
    std::int32_t MaxLv = 0;

    BattleState State() const { return state; }
    std::int32_t NeedKill() const { return GameLVIndex * kKillsPerLevel + kKillsPerLevel; }
    // The look of a level: its index modulo 3.
    static SceneType SceneTypeOf(std::int32_t levelIndex);

    // Frame tick: enemies, then strikes, then MaxLv; only in Game.
    void BattleUpdate();
    // Physics tick: the snake's movement step; only in Game.
    void BattleFixUpdate();

    // Builds the snake, its presentation, the enemies and the terrain, restores the level from
    // the store and builds its world.
    void Init();

    // The level's kill counter as the HUD shows it.
    msg::KillCountChange KillCount() const { return {HasKill, NeedKill(), GameLVIndex}; }

    void NextLv();
    void GameOver();
    void LossButContinueGame();
    void ReStartGame();

    void SaveGameData();
    // The player may be leaving (the window closes, the tab goes out of sight, the program
    // ends): the run as it stands, unless the store holds none (after a defeat, before the
    // opening's first save).
    void SaveGameDataIfStored();
    void DeleteGameData();
    // A run stored on its victory window (kills at the goal) resumes on that window.
    void ResumeWonLevel();

    void StartBattle() { state = BattleState::Game; }
    // Also used by the card offer, which freezes the battle while it is open.
    void PauseGame() { state = BattleState::Pause; }

  private:
    friend class Wiring;
    // Handlers of DestoryEnemy (the enemy's id is not read). Counts a kill, finishes the level
    // at the goal.
    void ThisLVProcess(const msg::DestoryEnemy& kill);
    // After every other manager's kill handler: stores a won level with the whole winning kill.
    void StoreWonLevel(const msg::DestoryEnemy& kill);
    // Last of the managers: the HUD hears the kill counter once every manager has acted on it.
    void ReportKillCount(const msg::DestoryEnemy& kill);
    std::int32_t GameLV() const { return GameLVIndex + 1; }

    void RestoreLevel();
    // The spawner and the world of a scene type (after the old world was cleared).
    void BuildScene(SceneType type);
    void ShowGameOverWindow();
    void ShowVictoryWindow();
    void RestartBehindCurtain();
    void ResetRunCounters();

    BattleState state = BattleState::Wait;
    // The store holds the current run (a snapshot since the last erase).
    bool runStored_ = false;
    // The kill being handled won the level; StoreWonLevel stores it.
    bool levelWon_ = false;
};

}  // namespace hexgame
