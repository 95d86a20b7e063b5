#pragma once
// The battle: the state that runs or freezes it, the current level and the enemies eaten in it,
// and the rule that finishes a level (GameLVIndex x 30 + 30 kills). It forwards the engine's
// ticks to the snake, the enemies and the strikes while the state is Game, builds each level's
// world, and carries out victory, defeat, revive and restart.
//
// The stored run. SaveGameData and DeleteGameData are each one store batch around every key
// they (and the managers they call) write, so an abrupt end of the program during either leaves
// the previous complete run or the new one, never a mix. A new level's writes (level, kills,
// the snake's emptied path, the cleared map) are one batch for the same reason.
//
// Defeat erases the stored run at once (a player who quits on the game-over screen starts
// afresh); the live snake, level, gold and cards stay in memory for a revive, which stores the
// run again. A second lethal hit while the defeat is running is ignored, and so is reaching the
// kill goal then (the kill counts; the level is won by the first kill after a revive).
#include <cstdint>
#include <string_view>

#include "game/Battle/BattleState.h"
#include "game/Framework/MsgPayload.h"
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
    void InitMsg();
    void ClearMsg();
    void Clear() { ClearMsg(); }

    void NextLv();
    void GameOver();
    void LossButContinueGame();
    void ReStartGame();

    void SaveGameData();
    void DeleteGameData();

    void StartBattle() { state = BattleState::Game; }
    // Also used by the card offer, which freezes the battle while it is open.
    void PauseGame() { state = BattleState::Pause; }

  private:
    // Handler of DestoryEnemy (payload ignored): counts a kill, finishes the level at the goal.
    void ThisLVProcess(const MsgPayload& objs);
    std::int32_t GameLV() const { return GameLVIndex + 1; }

    void RestoreLevel();
    // The spawner and the world of a scene type (after the old world was cleared).
    void BuildScene(SceneType type);
    void ShowGameOverWindow();
    void RestartBehindCurtain();
    void ResetRunCounters();

    BattleState state = BattleState::Wait;
};

}  // namespace hexgame
