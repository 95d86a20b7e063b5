#pragma once
// The battle with everything it drives, on the game's own content and a store of its own: the
// managers initialised as the start-up does (meta features left out), fresh singletons for every
// test, and a ticker that forwards the frame and physics ticks to the battle manager as the
// entry component does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "BattleSingletons.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/loop/Time.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRoot.h"
#include "engine/visual/Materials.h"
#include "game/Battle/BattleMgr.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Battle/ScoreMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/Send.h"
#include "game/GameComponents.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Snake/PlayerViewMgr.h"
#include "game/UI/BattleWindow.h"
#include "game/UI/UIRootTwoD.h"
#include "game/UI/WindowMgr.h"
#include "game/World/SceneMgr.h"
#include "support/EngineFixture.h"
#include "support/SnakeBody.h"
#include "support/TestPaths.h"

namespace hexgame::battletest {

// The entry component's two ticks.
class BattleTicker final : public hex::Component {
    HEX_COMPONENT(BattleTicker)

  public:
    void Update() override { BattleMgr::Instance().BattleUpdate(); }
    void FixedUpdate() override { BattleMgr::Instance().BattleFixUpdate(); }
};

inline void UseGameContent() {
    hex::RegisterEngineComponents();
    RegisterGameComponents();
    hex::Resources::ClearCache();
    hex::Materials::ClearCache();
    hex::Resources::SetContentRoot(hextest::SourceDir() / "content");
}

class BattleFixture : public hextest::EngineFixture {
  protected:
    static constexpr std::uint64_t kSeed = 20240806;

    void SetUp() override {
        UseGameContent();
        hex::Random::Seed(kSeed);
        store.OpenInMemory();
        LocalSave::Bind(store);
        FreshBattleSingletons();
        hex::Time::SetTimeScale(1.0f);
        hex::UiRoot::Create()->AddComponent<UIRootTwoD>();
        loop.AddSystem(events);
    }

    void TearDown() override {
        hex::Time::SetTimeScale(1.0f);
        CloseOpenWindows();
        FreshBattleSingletons();
        LocalSave::Unbind();
        hex::Resources::ClearCache();
        hex::Materials::ClearCache();
        hex::Resources::SetContentRoot("content");
        loop.RemoveSystem(events);
    }

    // Open windows leave the bus as they do when closed, so the next test in this process (a
    // direct run of the binary) reaches none of this test's windows.
    static void CloseOpenWindows() {
        const std::vector<std::string> open = WindowMgr::Instance().openList;
        for (const std::string& name : open)
            WindowMgr::Instance().CloseWindow(name);
    }

    // Start-up as the game does it, with the battle's ticks running from then on.
    void StartUp() {
        InitBattleManagers();
        hex::GameObject::Create("Ticker")->AddComponent<BattleTicker>();
    }

    BattleMgr& battle() { return BattleMgr::Instance(); }
    PlayerMgr& snake() { return PlayerMgr::Instance(); }

    // Seconds of frames at 60 per second (at least one frame).
    void RunSeconds(float seconds) {
        const float dt = 1.0f / 60.0f;
        RunFrames(std::max(1, static_cast<int>(std::ceil(seconds / dt))), dt);
    }

    // Enemies eaten: the message every kill posts.
    // Eats real enemies: the kill message must name a registered one.
    static void Kill(int count = 1) {
        for (int i = 0; i < count; ++i) {
            EnemyMgr::Instance().CreatEnemyInpos({0.0f, 0.0f, 30.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            Send::Post(msg::DestoryEnemy{EnemyMgr::Instance().Enemys.back().first});
        }
    }

    // Kills with the battle running; the card choice that the full energy bar opens on the way
    // is left at once (no card taken) and the battle touched back into play.
    void KillThroughTheCardChoice(int count) {
        for (int i = 0; i < count; ++i) {
            Kill();
            if (!IsOpen("CardWindow")) continue;
            WindowMgr::Instance().CloseWindow("CardWindow");
            battle().StartBattle();
        }
    }

    // Replaces the body by segments of these levels, added in this order.
    void SetBody(std::initializer_list<int> levels) { hextest::SetBody(snake(), levels); }
    std::vector<int> Levels() { return hextest::BodyLevels(snake()); }

    static bool IsOpen(std::string_view window) { return WindowMgr::Instance().IsOpen(window); }

    // The world of a scene type is built over that type's own scenery templates.
    static bool BuiltFor(SceneType type) {
        const std::vector<const hex::GameObject*> own = hex::Resources::LoadAllTemplates(
            std::string(SceneMgr::kSharePrefabFolder) + "/" + std::string(EnumToText(type)));
        const std::vector<const hex::GameObject*>& built = SceneMgr::Instance().PrefabInScene;
        return !own.empty() && built.size() >= own.size() &&
               std::equal(own.begin(), own.end(), built.begin());
    }

    hex::KeyValueStore store;
    // The UI the windows live in, with its pointer events and (unscaled) animations.
    hex::Tweener tweener{loop};
    hex::UiEventSystem events;
};

}  // namespace hexgame::battletest
