#include "game/Framework/Launch.h"

#include <locale>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Framework/CoDelegator.h"
#include "game/Framework/GameStateMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/ProcessSettings.h"
#include "game/Framework/RefDataMgr.h"
#include "game/Framework/Util.h"
#include "game/Meta/SettingsMgr.h"
#include "game/Meta/ShopMgr.h"
#include "game/Meta/SignMgr.h"
#include "game/Meta/SoundMgr.h"
#include "game/Meta/TaskMgr.h"

namespace hexgame {
namespace {
std::vector<std::string>* stepRecord = nullptr;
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
    // BattleMgr::Instance().BattleUpdate() joins here with the battle manager.
}

void Launch::FixedUpdate() {
    // BattleMgr::Instance().BattleFixUpdate() joins here with the battle manager.
}

void Launch::InitClient() {
    RunStep("GameStateMgr.SwitchState(Loading)",
            [] { GameStateMgr::Instance().SwitchState(GameState::Loading); });
    RunStep("RefDataMgr.InitBasic", [] { RefDataMgr::Instance().InitBasic(); });
    InitLogic();
}

// The order below is also the order in which the managers register their bus handlers, and so
// the order in which handlers of one message type run. Managers still to come take their places
// at the marked lines.
void Launch::InitLogic() {
    // CameraMgr::Instance().SetFocusAngel({0, 0, 0}) joins here with the camera.
    RunStep("ObjectPool.Init", [] { ObjectPool::Instance().Init(); });
    // BattleMgr::Instance().Init() joins here (it initialises PlayerMgr, PlayerViewMgr, EnemyMgr
    // and SceneMgr), then GradeMgr, CurrencyMgr and ScoreMgr Init, in this order.
    RunStep("ShopMgr.Init", [] { ShopMgr::Instance().Init(); });
    RunStep("TaskMgr.Init", [] { TaskMgr::Instance().Init(); });
    RunStep("SignMgr.Init", [] { SignMgr::Instance().Init(); });
    RunStep("SettingsMgr.Init", [] { SettingsMgr::Instance().Init(); });
    // Battlefield::Instance().Init(), EnemyMgr::Instance().Init() (again: the bus keeps its
    // handler once), CardMgr::Instance().Init() and RandomLaunchMgr::Instance().Init() join here,
    // in this order.
    hex::Log::Info(" InitLogic 到达中间阶段");
    ResumeOrOpen();
}

void Launch::ResumeOrOpen() {
    if (LocalSave::GetInt(kHasLocalDataKey, 0) == 1) {
        // BattleMgr::Instance().PauseGame() joins here with the battle manager.
        RunStep("GameStateMgr.SwitchState(Main)",
                [] { GameStateMgr::Instance().SwitchState(GameState::Main); });
        return;
    }
    hex::Log::Info("初次开始");
    // The opening routine OpenNewGame joins here with the battle manager, started through
    // CoDelegator::StartCoroutine; it drives the snake over a first enemy and ends in Main with
    // the stored run erased. Until then a first start stays in Loading.
}

}  // namespace hexgame
