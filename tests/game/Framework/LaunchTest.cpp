/*
 * Checks start-up in its two stages: what attaching the Launch component does at once, and what
 * its first frame does. Launch writes the name of each step into a list owned by the fixture, so
 * whole sequences can be compared, while the stored HASLocalData value decides how the sequence
 * ends. With 1 it goes on to the main state with the battle paused; otherwise a new game opens and
 * the state stays at loading. Managers, settings and save binding are process-wide, so the fixture
 * renews or unbinds them around the cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <string>
#include <vector>

#include "../Battle/BattleSingletons.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "game/Battle/BattleMgr.h"
#include "game/Framework/CoDelegator.h"
#include "game/Framework/GameStateMgr.h"
#include "game/Framework/Launch.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ProcessSettings.h"
#include "game/GameComponents.h"
#include "game/Meta/SoundMgr.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace hexgame {
namespace {

class LaunchTest : public hextest::EngineFixture {
  protected:
    void SetUp() override {
        hex::RegisterEngineComponents();
        RegisterGameComponents();
        // The managers are process-wide: every case starts from fresh ones (the state machine in
        // None) and templates loaded anew.
        battletest::FreshBattleSingletons();
        hex::Resources::ClearCache();
        hex::Resources::SetContentRoot(hextest::SourceDir() / "content");
        store.OpenInMemory();
        // LocalSave works on this store until Unbind, so the store has to be open first and must
        // outlive the binding.
        LocalSave::Bind(store);
        Launch::RecordStepsInto(&steps);
        // Drops whatever the setup logged, so that the first info line a test sees comes from
        // Launch.
        log.Clear();
    }
    void TearDown() override {
        // Launch holds a pointer to `steps`, a member of this fixture, so recording is stopped
        // before the fixture goes away.
        Launch::RecordStepsInto(nullptr);
        battletest::FreshBattleSingletons();
        LocalSave::Unbind();
        hex::Resources::ClearCache();
    }

    // Attaching the component already runs its creation part; the start-up steps wait for the
    // first frame.
    Launch& PlaceLaunch() {
        hex::GameObject* entry = hex::GameObject::Create("Launch");
        return *entry->AddComponent<Launch>();
    }

    std::vector<std::string> InfoLines() const { return log.Texts(hex::LogLevel::Info); }

    hex::KeyValueStore store;
    std::vector<std::string> steps;
};

TEST_F(LaunchTest, CreationLogsFixesTheProcessSettingsAndAttachesTheServicesOnce) {
    // Starts from default settings, so values left by an earlier case cannot make the checks pass.
    ProcessSettings::Current() = ProcessSettings();
    hex::GameObject* entry = hex::GameObject::Create("Launch");
    // A CoDelegator is placed on the object beforehand. Launch has to use it as it is; adding its
    // own would give two hosts.
    CoDelegator* placedHost = entry->AddComponent<CoDelegator>();
    entry->AddComponent<Launch>();

    const std::vector<std::string> info = InfoLines();
    ASSERT_GE(info.size(), 2u);
    EXPECT_EQ(info[0], " Launch Awake Begin......");
    EXPECT_EQ(info[1], " TolvFrameWork Version:0.2.3");
    const ProcessSettings& settings = ProcessSettings::Current();
    EXPECT_EQ(settings.culture, "en-US");
    EXPECT_EQ(settings.uiCulture, "en-US");
    EXPECT_TRUE(settings.screenNeverSleeps);
    EXPECT_EQ(settings.vSyncCount, 1);
    EXPECT_EQ(std::locale().name(), "C");

    std::vector<CoDelegator*> hosts;
    entry->GetComponents(hosts);
    EXPECT_EQ(hosts, std::vector<CoDelegator*>{placedHost});
    EXPECT_NE(entry->GetComponent<SoundMgr>(), nullptr);
    EXPECT_EQ(log.Count(hex::LogLevel::Warning), 0);
    EXPECT_TRUE(steps.empty());  // nothing is initialised before the first frame
}

// A hex::Ref tests false once its object is destroyed, so the pair shows that the unloading really
// happened and that the entry object was spared.
TEST_F(LaunchTest, TheEntryObjectSurvivesASceneChange) {
    hex::Ref<hex::GameObject> entry = &PlaceLaunch().gameObject();
    hex::Ref<hex::GameObject> level = hex::GameObject::Create("Level");
    scene.UnloadNonPersistent();
    EXPECT_TRUE(entry);
    EXPECT_FALSE(level);
}

// The steps common to both ways of starting, in the exact order required; each test adds its own
// ending. A step added to or moved within Launch has to be changed here too.
const std::vector<std::string> kStartUpOrder = {
    "GameStateMgr.SwitchState(Loading)",
    "RefDataMgr.InitBasic",
    "LocalAssetMgr.PreloadUISprites",
    "CameraMgr.SetFocusAngel",
    "ObjectPool.Init",
    "BattleMgr.Init",
    "GradeMgr.Init",
    "CurrencyMgr.Init",
    "ScoreMgr.Init",
    "SignMgr.Init",
    "SettingsMgr.Init",
    "Battlefield.Init",
    "EnemyMgr.Init",
    "BattleWindow.Load",
    "CardMgr.Init",
    "RandomLaunchMgr.Init",
    "Wiring.Connect",
    "SDKBundle.Start",
};

TEST_F(LaunchTest, WithAStoredRunTheFirstFrameInitialisesInOrderAndEndsInMain) {
    // Only the value 1 means that a run is stored.
    LocalSave::SetInt("HASLocalData", 1);
    PlaceLaunch();
    // Attaching must initialise nothing, or steps would run before the scene's first frame.
    EXPECT_TRUE(steps.empty());
    RunFrames(1);

    std::vector<std::string> expected = kStartUpOrder;
    expected.push_back("BattleMgr.PauseGame");
    expected.push_back("GameStateMgr.SwitchState(Main)");
    expected.push_back("BattleMgr.ResumeWonLevel");
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(GameStateMgr::Instance().CurState(), GameState::Main);
    EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Pause);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, " InitLogic 到达中间阶段"));
    EXPECT_FALSE(log.Contains(hex::LogLevel::Info, "初次开始"));
    EXPECT_NE(scene.FindByPath("Pool"), nullptr);

    // Further frames must add no steps, or the managers would be initialised again in the middle
    // of play.
    RunFrames(3);
    EXPECT_EQ(steps.size(), expected.size());  // the first-frame step runs once
}

// Every case is a start-up of its own (the managers are process-wide).
class LaunchFirstStartTest : public LaunchTest, public ::testing::WithParamInterface<int> {};

// Zero, a larger number and a negative one all lead to the new game, so the test in Launch must be
// for equality with 1, not for non-zero or positive.
TEST_P(LaunchFirstStartTest, AnyOtherStoredValueIsAFirstStart) {
    LocalSave::SetInt("HASLocalData", GetParam());
    PlaceLaunch();
    RunFrames(1);
    std::vector<std::string> expected = kStartUpOrder;
    expected.push_back("OpenNewGame");
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "初次开始"));
    // The opening is under way: still loading, the battle untouched.
    EXPECT_EQ(GameStateMgr::Instance().CurState(), GameState::Loading);
    EXPECT_EQ(BattleMgr::Instance().State(), BattleState::Wait);
}

INSTANTIATE_TEST_SUITE_P(StoredValues, LaunchFirstStartTest, ::testing::Values(0, 2, -1));

TEST_F(LaunchTest, TheMiddleOfStartUpIsLoggedAfterTheManagersAndBeforeTheChoice) {
    // Nothing is stored here at all, so this also shows that a missing key counts as a first
    // start.
    PlaceLaunch();
    RunFrames(1);
    const std::vector<std::string> info = InfoLines();
    auto middle = std::find(info.begin(), info.end(), " InitLogic 到达中间阶段");
    auto first = std::find(info.begin(), info.end(), "初次开始");
    // Both lines must be found before the iterators are compared; a missing one would equal end()
    // and make the order meaningless.
    ASSERT_NE(middle, info.end());
    ASSERT_NE(first, info.end());
    EXPECT_LT(middle, first);
}

}  // namespace
}  // namespace hexgame
