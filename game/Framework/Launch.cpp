#include "game/Framework/Launch.h"

#include <locale>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/loop/Time.h"
#include "game/Battle/BattleMgr.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Battle/GradeMgr.h"
#include "game/Battle/ScoreMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/RandomLaunchMgr.h"
#include "game/Framework/CoDelegator.h"
#include "game/Framework/GameStateMgr.h"
#include "game/Framework/LocalAssetMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/ProcessSettings.h"
#include "game/Framework/RefDataMgr.h"
#include "game/Framework/ToolMgr.h"
#include "game/Framework/Util.h"
#include "game/Meta/SettingsMgr.h"
#include "game/Meta/SignMgr.h"
#include "game/Meta/SoundMgr.h"
#include "game/Services/SDKBundle.h"
#include "game/Snake/CameraMgr.h"
#include "game/Snake/PlayerInput.h"
#include "game/Snake/PlayerMgr.h"
#include "game/UI/BattleWindow.h"
#include "game/UI/FirstRunGuide.h"
#include "game/UI/GameStateWindows.h"
#include "game/Wiring.h"
#include "game/World/Battlefield.h"

namespace hexgame {
namespace {

// The pack of every window's sprites.
constexpr std::string_view kUIAtlas = "UI";
std::vector<std::string>* stepRecord = nullptr;

constexpr glm::vec3 kOrigin{0.0f, 0.0f, 0.0f};
}  // namespace

void Launch::RecordStepsInto(std::vector<std::string>* steps) {
    stepRecord = steps;
}

template <class Action>
void Launch::RunStep(std::string_view name, Action&& action) {
    if (stepRecord) stepRecord->emplace_back(name);
    action();
}

void Launch::Awake() {
    hex::Log::Info(" Launch Awake Begin......");
    hex::Log::Info(" TolvFrameWork Version:0.2.3");
    ApplyProcessSettings();
    AttachServices();
    gameObject().scene().DontDestroyOnLoad(&gameObject());
}

// "en-US" number handling: the global C++ and C locales are the classic one (point as decimal
// separator, no grouping), whatever the device's language. Our own parsing and formatting go
// through fmt and <charconv>, which never consult a locale; this covers any library that does.
void Launch::ApplyProcessSettings() {
    std::locale::global(std::locale::classic());
    ProcessSettings& settings = ProcessSettings::Current();
    settings.culture = "en-US";
    settings.uiCulture = "en-US";
    settings.screenNeverSleeps = true;
    settings.vSyncCount = 1;
}

void Launch::AttachServices() {
    Util::AddMissingComponent<CoDelegator>(gameObject());
    Util::AddMissingComponent<SoundMgr>(gameObject());
}

void Launch::Start() {
    InitClient();
}

void Launch::Update() {
    BattleMgr::Instance().BattleUpdate();
}

void Launch::FixedUpdate() {
    BattleMgr::Instance().BattleFixUpdate();
}

void Launch::InitClient() {
    // The state machine opens each state's windows through the window manager.
    GameStateMgr::Instance().SetWindows(&GameStateWindows::Instance());
    RunStep("GameStateMgr.SwitchState(Loading)",
            [] { GameStateMgr::Instance().SwitchState(GameState::Loading); });
    RunStep("RefDataMgr.InitBasic", [] { RefDataMgr::Instance().InitBasic(); });
    // Behind the loading screen: no window decodes its sprites in the middle of play.
    RunStep("LocalAssetMgr.PreloadUISprites", [] { LocalAssetMgr::Instance().PreloadUISprites(kUIAtlas); });
    InitLogic();
}

// The managers' bus handlers are subscribed at the end, in the wiring's order (game/Wiring.cpp):
// nothing posted during these initialisations is heard by a manager.
void Launch::InitLogic() {
    RunStep("CameraMgr.SetFocusAngel", [] { CameraMgr::Instance().SetFocusAngel(kOrigin); });
    RunStep("ObjectPool.Init", [] { ObjectPool::Instance().Init(); });
    // Builds the snake (PlayerMgr, PlayerViewMgr), takes the enemy record (EnemyMgr) and builds
    // the stored level's world (SceneMgr).
    RunStep("BattleMgr.Init", [] { BattleMgr::Instance().Init(); });
    RunStep("GradeMgr.Init", [] { GradeMgr::Instance().Init(); });
    RunStep("CurrencyMgr.Init", [] { CurrencyMgr::Instance().Init(); });
    RunStep("ScoreMgr.Init", [] { ScoreMgr::Instance().Init(); });
    RunStep("SignMgr.Init", [] { SignMgr::Instance().Init(); });
    RunStep("SettingsMgr.Init", [] { SettingsMgr::Instance().Init(); });
    RunStep("Battlefield.Init", [] { Battlefield::Instance().Init(); });
    RunStep("EnemyMgr.Init", [] { EnemyMgr::Instance().Init(); });
    // The HUD is loaded (hidden) before the cards restore the energy, so its bar hears it.
    RunStep("BattleWindow.Load", [] { BattleWindow::Instance(); });
    RunStep("CardMgr.Init", [] { CardMgr::Instance().Init(); });
    RunStep("RandomLaunchMgr.Init", [] { RandomLaunchMgr::Instance().Init(); });
    RunStep("Wiring.Connect", [] { Wiring::Connect(); });
    // The ad and analytics bundle's own start-up: the ad provider and the AdManager over it.
    RunStep("SDKBundle.Start", [] { SDKBundle::Start(); });
    hex::Log::Info(" InitLogic 到达中间阶段");
    ResumeOrOpen();
}

void Launch::ResumeOrOpen() {
    const std::int32_t hasLocalData = LocalSave::GetInt(kHasLocalDataKey, 0);
    if (hasLocalData != 0 && hasLocalData != 1) {
        hex::Log::Warning("Launch: stored \"{}\" = {} is neither 0 nor 1; no stored run is resumed",
                          kHasLocalDataKey, hasLocalData);
    }
    if (hasLocalData == 1) {
        // The stored run was rebuilt by the initialisations above; it waits, paused, for the
        // player's touch on the battle screen.
        RunStep("BattleMgr.PauseGame", [] { BattleMgr::Instance().PauseGame(); });
        RunStep("GameStateMgr.SwitchState(Main)",
                [] { GameStateMgr::Instance().SwitchState(GameState::Main); });
        RunStep("BattleMgr.ResumeWonLevel", [] { BattleMgr::Instance().ResumeWonLevel(); });
        FirstRunGuide::Instance().OnResume();
        return;
    }
    hex::Log::Info("初次开始");
    RunStep("OpenNewGame", [] { CoDelegator::StartCoroutine(OpenNewGame(), "OpenNewGame"); });
}

// The battle stays in Wait throughout, so the ticks move nothing: the routine moves the snake.
hex::Routine Launch::OpenNewGame() {
    CameraMgr& camera = CameraMgr::Instance();
    camera.SetHightSlow();
    camera.Adsorption(kOrigin);
    camera.FocusGoal = nullptr;  // the camera stays still over the opening

    PlayerMgr& player = PlayerMgr::Instance();
    const hex::Ref<hex::Transform> Snake = player.SnakeHead();
    if (!Snake) {
        hex::Log::Error("OpenNewGame: there is no snake head to drive; the opening is skipped");
        EndOpening(nullptr);
        co_return;
    }
    Snake->SetPosition(PlayerMgr::kFreshHeadPosition);
    // Without the turn limit: a snake rebuilt from leftovers of an unflagged run faces anywhere,
    // and the approach below ends only once the head has crossed z = 0 heading +z. A fresh snake
    // faces +z already, so for it this is the same as the limited turn.
    PlayerInput::Instance().ForceSetInput(PlayerMgr::kForward, false);
    player.OnFixUpdate();
    const float r = static_cast<float>(ToolMgr::Instance().RangeWithMax(0, 359));
    EnemyMgr::Instance().CreatEnemyInpos(kOrigin, hex::Euler(0.0f, r, 0.0f));

    // Approach: the snake runs over the enemy; nothing it gathers on the way is kept.
    while (Snake && Snake->position().z < 0.0f) {
        player.OnFixUpdate();
        player.ClearSnakeData();
        CurrencyMgr::Instance().SetGold(0);
        co_await hex::NextFrame{};
    }

    // Settling: the body closes up behind the head.
    float time = 0.0f;
    while (time < kSettlingSeconds) {
        time += hex::Time::deltaTime();
        player.MergerProcess();
        co_await hex::NextFrame{};
    }
    EndOpening(Snake.Get());
}

void Launch::EndOpening(hex::Transform* snake) {
    CurrencyMgr::Instance().SetGold(kOpeningGold);
    BattleMgr::Instance().PauseGame();
    GameStateMgr::Instance().SwitchState(GameState::Main);
    BattleMgr::Instance().DeleteGameData();
    CameraMgr::Instance().FocusGoal = snake;
    FirstRunGuide::Instance().AfterOpening();
}

}  // namespace hexgame
