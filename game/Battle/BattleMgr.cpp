#include "game/Battle/BattleMgr.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "game/Battle/CounterMath.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Battle/RunRecord.h"
#include "game/Battle/ScoreMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/RandomLaunchMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/Send.h"
#include "game/Framework/ToolMgr.h"
#include "game/Meta/SoundMgr.h"
#include "game/Services/AdManager.h"
#include "game/Services/SDKBundle.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Snake/PlayerViewMgr.h"
#include "game/UI/BattleWindow.h"
#include "game/UI/BlackWindow.h"
#include "game/UI/GameOverWindow.h"
#include "game/UI/GameVictoryWindow.h"
#include "game/UI/WindowMgr.h"

namespace hexgame {
namespace {

// One store batch for a group of writes that belong together; rolled back if the group is left
// without Commit (an exception on the way).
class StoreBatch {
  public:
    // what_ is a view, not a copy, so the text has to outlive the batch; the callers pass
    // literals. open_ holds what BeginBatch returned, and when it is false neither Commit nor the
    // destructor touches the store's batch.
    explicit StoreBatch(std::string_view what) : what_(what), open_(LocalSave::BeginBatch()) {}
    ~StoreBatch() {
        if (open_) LocalSave::RollbackBatch();
    }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

    void Commit() {
        if (!open_) return;
        // Cleared before the commit is tried, so the destructor does not roll back a batch already
        // handed to CommitBatch, even if that reports failure.
        open_ = false;
        if (!LocalSave::CommitBatch())
            hex::Log::Error("BattleMgr: {} was not stored; the store keeps the previous run", what_);
    }

  private:
    std::string_view what_;
    bool open_;
};

// A stored count outside [low, high] is corrupt: logged, and the default is used.
std::int32_t ReadStoredCount(std::string_view key, std::int32_t fallback, std::int32_t low,
                             std::int32_t high) {
    const std::int32_t value = LocalSave::GetInt(key, fallback);
    if (value >= low && value <= high) return value;
    hex::Log::Error("BattleMgr: stored \"{}\" = {} is outside {}..{}; {} is used", key, value, low, high,
                    fallback);
    return fallback;
}

}  // namespace

SceneType BattleMgr::SceneTypeOf(std::int32_t levelIndex) {
    // The % operator keeps the sign of the index, so a negative one needs 3 added: 4 gives 1, and
    // -1 gives -1 + 3 = 2.
    const std::int32_t kind = levelIndex % 3;
    return static_cast<SceneType>(kind < 0 ? kind + 3 : kind);
}

// ---- Ticks ------------------------------------------------------------------------------------

void BattleMgr::BattleUpdate() {
    if (state != BattleState::Game) return;
    RunRecord::Instance().Tick(hex::Time::deltaTime());
    EnemyMgr::Instance().OnUpdate();
    RandomLaunchMgr::Instance().OnUpdate();
    MaxLv = std::max(MaxLv, PlayerMgr::Instance().MaxLV());
}

void BattleMgr::BattleFixUpdate() {
    if (state != BattleState::Game) return;
    PlayerMgr::Instance().OnFixUpdate();
}

// ---- Set-up -----------------------------------------------------------------------------------

// The snake first: its presentation and the enemies find it built. (Their bus handlers are
// subscribed by the wiring, game/Wiring.cpp.)
void BattleMgr::Init() {
    PlayerMgr::Instance().Init();
    PlayerViewMgr::Instance().Init();
    EnemyMgr::Instance().Init();
    SceneMgr::Instance().Init();
    RestoreLevel();
    RunRecord::Instance().Init();
    const SceneType type = SceneTypeOf(GameLVIndex);
    SceneMgr& scene = SceneMgr::Instance();
    scene.ClearScene();
    scene.RefreshRandomCreatMgr(type);
    scene.CreatScene(type);
}

// A won level is stored with its kills at the goal (the victory window was on screen); more
// kills than the goal no snapshot writes.
void BattleMgr::RestoreLevel() {
    GameLVIndex = ReadStoredCount(GAMELEVEL, 0, 0, kMaxLevelIndex);
    HasKill = ReadStoredCount(HASKILL, 0, 0, NeedKill());
    MaxLv = ReadStoredCount(MAXLV, 1, 0, PlayerMgr::MaxTorsoLV);
    runStored_ = LocalSave::GetInt(HASLocalData, 0) == 1;
}

// ---- Victory and next level -------------------------------------------------------------------

void BattleMgr::ThisLVProcess(const msg::DestoryEnemy& /*kill*/) {
    // Never past the goal: kills in the step that killed the head wait at it for the revive.
    HasKill = std::min(SaturatingAdd(HasKill, 1), NeedKill());
    if (HasKill < NeedKill()) return;
    // A kill in the step that killed the head still counts, but a dead snake does not win: the
    // first kill after a revive finishes the level.
    if (state == BattleState::GameOver) return;
    if (LocalSave::GetInt(ReachMaxLv, 0) < GameLV()) {
        hex::Log::Info("达到新的关卡{0}", GameLV());
        SDKBundle::GameSuccess(std::to_string(GameLV()), 0);
        LocalSave::SetInt(ReachMaxLv, GameLV());
    }
    state = BattleState::Pause;
    SoundMgr::Cue(SoundMgr::Sound::Victory);
    levelWon_ = true;
    ShowVictoryWindow();
    ToolMgr::Instance().DelayCallBack([] { TolvGames::AdManager::Instance().ShowInterstitialAD(); },
                                      kVictoryAdDelay);
}

// The won level is stored once every handler of the winning kill has run (its score point, its
// energy), so the snapshot holds the whole kill.
void BattleMgr::StoreWonLevel(const msg::DestoryEnemy& /*kill*/) {
    if (!levelWon_) return;
    levelWon_ = false;
    SaveGameData();
}

void BattleMgr::ReportKillCount(const msg::DestoryEnemy& /*kill*/) {
    Send::Post(KillCount());
}

void BattleMgr::ShowVictoryWindow() {
    WindowMgr::Instance().CloseWindow<BattleWindow>();
    WindowMgr::Instance().OpenWindow<GameVictoryWindow>();
}

// The run was stored on the victory window: it comes back on it (no second report, no ad).
void BattleMgr::ResumeWonLevel() {
    if (HasKill < NeedKill()) return;
    state = BattleState::Pause;
    ShowVictoryWindow();
}

// The new level is stored whole once it is built (the shop is then open over it). The old
// path and map are erased first, so the new world is not built from them, in the same batch as
// the snapshot.
void BattleMgr::NextLv() {
    state = BattleState::Pause;
    GameLVIndex += 1;
    HasKill = 0;
    RunRecord::Instance().NewLevel();
    state = BattleState::Wait;
    {
        StoreBatch batch("the next level");
        PlayerMgr::Instance().MoveSnakeToInitPos();
        SceneMgr& scene = SceneMgr::Instance();
        scene.ClearScene();
        scene.ClearSaveMapData();
        BuildScene(SceneTypeOf(GameLVIndex));
        EnemyMgr::Instance().Refresh();
        SaveGameData();
        batch.Commit();
    }
    WindowMgr::Instance().OpenWindow<BattleWindow>();
    if (BattleWindow* hud = BattleWindow::Instance()) hud->isMain();
}

void BattleMgr::BuildScene(SceneType type) {
    SceneMgr& scene = SceneMgr::Instance();
    scene.RefreshRandomCreatMgr(type);
    scene.CreatScene(type);
}

// ---- Defeat and revive ------------------------------------------------------------------------

void BattleMgr::GameOver() {
    if (state == BattleState::GameOver) {
        hex::Log::Info("GameOver: the defeat is already running; the repeated hit is ignored");
        return;
    }
    SDKBundle::GameFailed(std::to_string(GameLV()), 0);
    hex::Log::Info("GameOver{0}", GameLV());
    state = BattleState::GameOver;
    SoundMgr::Cue(SoundMgr::Sound::Defeat);
    DeleteGameData();
    WindowMgr::Instance().CloseWindow<BattleWindow>();
    PlayerViewMgr::Instance().SnakeExplosion();
    ToolMgr::Instance().DelayCallBack([this] { ShowGameOverWindow(); }, kGameOverWindowDelay);
}

// Second stage of a defeat, started by the delay in GameOver. The advert's own delay begins here,
// so it comes 3.0 + 1.0 = 4.0 after the defeat.
void BattleMgr::ShowGameOverWindow() {
    PlayerMgr::Instance().SnakeHide();
    WindowMgr::Instance().OpenWindow<GameOverWindow>();
    ToolMgr::Instance().DelayCallBack([] { TolvGames::AdManager::Instance().ShowInterstitialAD(); },
                                      kGameOverAdDelay);
}

void BattleMgr::LossButContinueGame() {
    PlayerMgr& snake = PlayerMgr::Instance();
    snake.SnakeShow();
    SoundMgr::Cue(SoundMgr::Sound::Revive);
    hex::Log::Info("PlayerMgr.MaxHP:{0}", snake.MaxHP());
    for (std::int32_t lv = 1; lv <= MaxLv; ++lv)
        snake.ExtendExorcisms(lv);
    snake.HealHead(2.0f);
    for (const auto& torso : snake.Exorcisms)
        torso->Heal(2.0f);
    state = BattleState::Wait;
    SaveGameData();
    WindowMgr::Instance().OpenWindow<BattleWindow>();
}

// ---- Restart ----------------------------------------------------------------------------------

void BattleMgr::ReStartGame() {
    state = BattleState::Pause;
    if (BlackWindow* black = BlackWindow::Instance()) {
        black->OpenBlack([this] { RestartBehindCurtain(); });
    } else {
        RestartBehindCurtain();  // no curtain (logged by the window manager): restart uncovered
    }
}

// The erasing of the old run's snake and map and the new run's snapshot are one batch.
void BattleMgr::RestartBehindCurtain() {
    StoreBatch batch("the restarted run");
    PlayerMgr& snake = PlayerMgr::Instance();
    snake.SnakeShow();
    MaxLv = 0;
    GameLVIndex = 0;
    ResetRunCounters();
    RunRecord::Instance().NewRun();
    HasKill = 0;
    snake.ClearSnakeData();
    snake.ReGameRefresh();
    state = BattleState::Wait;
    SceneMgr& scene = SceneMgr::Instance();
    scene.ClearScene();
    scene.ClearSaveMapData();
    BuildScene(SceneType::Scene_1);
    EnemyMgr::Instance().Refresh();
    SaveGameData();
    batch.Commit();
    auto reopenHud = [] {
        WindowMgr::Instance().OpenWindow<BattleWindow>();
        if (BattleWindow* hud = BattleWindow::Instance()) hud->isMain();
    };
    if (BlackWindow* black = BlackWindow::Instance()) {
        black->CloseBlack(reopenHud);
    } else {
        reopenHud();
    }
}

// The energy is zeroed without refreshing the HUD; the bonuses, gold and score through their
// setters, which broadcast. The restart's snapshot stores them.
void BattleMgr::ResetRunCounters() {
    CardMgr& cards = CardMgr::Instance();
    cards.enegry = 0;
    cards.SetKillAndCure(0.0f);
    cards.SetAddGold(0.0f);
    CurrencyMgr::Instance().SetGold(0);
    ScoreMgr::Instance().SetScore(0);
}

// ---- The stored run ---------------------------------------------------------------------------

// One snapshot of the whole run, in one batch: nothing of the run is stored between snapshots,
// so every stored value belongs to the same moment of play.
void BattleMgr::SaveGameData() {
    StoreBatch batch("the run");
    LocalSave::SetBool(HASLocalData, true);
    LocalSave::SetInt(GAMELEVEL, GameLVIndex);
    LocalSave::SetInt(HASKILL, HasKill);
    PlayerMgr::Instance().SaveSnakeData();
    SceneMgr::Instance().SaveMapData();
    LocalSave::SetInt(CurrencyMgr::GOLD, CurrencyMgr::Instance().Gold());
    CardMgr::Instance().SaveCardData();
    LocalSave::SetInt(ScoreMgr::SCORE, ScoreMgr::Instance().Score());
    PlayerViewMgr& view = PlayerViewMgr::Instance();
    view.SaveViewData();
    RunRecord::Instance().Save();
    batch.Commit();
    runStored_ = true;
    view.ChangeHat(view.hatIndex);
}

// A defeat erased the run and the opening has not stored one yet: then there is nothing to keep.
void BattleMgr::SaveGameDataIfStored() {
    if (runStored_) SaveGameData();
}

void BattleMgr::DeleteGameData() {
    StoreBatch batch("the erasing of the run");
    LocalSave::SetBool(HASLocalData, false);
    LocalSave::SetInt(GAMELEVEL, 0);
    LocalSave::SetInt(HASKILL, 0);
    PlayerMgr::Instance().ClearSnakeData();
    SceneMgr::Instance().ClearSaveMapData();
    CurrencyMgr::Instance().JustCleatLocalData();
    CardMgr::Instance().JustClearLocalData();
    ScoreMgr::Instance().JustCleatLocalData();
    PlayerViewMgr::Instance().DeleteViewData();
    RunRecord::Instance().Erase();
    batch.Commit();
    runStored_ = false;
}

}  // namespace hexgame
