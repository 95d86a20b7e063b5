#pragma once
// The whole game, headless, on the shipped content and a store of its own, started as the
// executable starts it. Tests play it through the pointer events a finger makes (screen pixels,
// origin bottom-left) and press buttons by their UI path.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "../../game/Battle/BattleSingletons.h"
#include "app/Finger.h"
#include "app/GameHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/loop/Time.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "engine/visual/Materials.h"
#include "game/Battle/BattleMgr.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Framework/GameStateMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/GameComponents.h"
#include "game/Services/SDKBundle.h"
#include "game/Snake/PlayerMgr.h"
#include "game/UI/FirstRunGuide.h"
#include "game/UI/WindowMgr.h"
#include "support/TestPaths.h"
#include "support/UiPointer.h"

namespace hexapp::scenario {

class ScenarioFixture : public ::testing::Test {
  protected:
    static constexpr std::uint64_t kSeed = 7;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        hex::RegisterEngineComponents();
        hexgame::RegisterGameComponents();
        hex::Resources::ClearCache();
        hex::Materials::ClearCache();
        hex::Resources::SetContentRoot(hextest::SourceDir() / "content");
        hex::Time::SetTimeScale(1.0f);
        hex::Random::Seed(kSeed);
        store.Open(data.Path().string());
        hexgame::LocalSave::Bind(store);
        if (guideSeen) store.SetInt(std::string(hexgame::FirstRunGuide::kStepKey), 2);
        StartGame();
    }
    void TearDown() override {
        EndGame();
        hexgame::battletest::FreshBattleSingletons();
        hexgame::SDKBundle::Reset();
        hexgame::LocalSave::Unbind();
        hex::Resources::ClearCache();
        hex::Materials::ClearCache();
        hex::Resources::SetContentRoot("content");
        hex::Time::SetTimeScale(1.0f);
    }

    // A start of the program: the managers hold nothing from an earlier one.
    void StartGame() {
        EndGame();
        hexgame::battletest::FreshBattleSingletons();
        hexgame::SDKBundle::Reset();
        game = std::make_unique<GameHost>();
        std::string error;
        if (!game->Start(error)) throw std::runtime_error(error);
    }

    // The game's end as a test ends it: open windows leave the bus first (a device never tears
    // the scene down while they are open).
    void EndGame() {
        if (!game) return;
        const std::vector<std::string> open = hexgame::WindowMgr::Instance().openList;
        for (const std::string& name : open)
            hexgame::WindowMgr::Instance().CloseWindow(name);
        game.reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            game->Frame(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame))); }

    // Screen pixels, origin bottom-left (the event system's own).
    void Down(const glm::vec2& at) { game->Pointer(GameHost::PointerKind::Down, kFinger, at); }
    void Move(const glm::vec2& at) { game->Pointer(GameHost::PointerKind::Move, kFinger, at); }
    void Up(const glm::vec2& at) { game->Pointer(GameHost::PointerKind::Up, kFinger, at); }

    static bool Shown(std::string_view path) { return Finger::Shown(path); }

    static hexgame::BattleMgr& battle() { return hexgame::BattleMgr::Instance(); }
    static hexgame::PlayerMgr& snake() { return hexgame::PlayerMgr::Instance(); }

    // The first start's opening ends on the start screen, paused, with the first-run guide over it
    // (unless the store has seen it).
    void PassTheOpening() {
        for (int i = 0; i < 900 && hexgame::GameStateMgr::Instance().CurState() != hexgame::GameState::Main;
             ++i)
            Frames(1);
        ASSERT_EQ(hexgame::GameStateMgr::Instance().CurState(), hexgame::GameState::Main);
    }

    void TouchAndHold() {
        Down(kMiddle);
        Frames(1);
    }
    void Lift() {
        Up(kMiddle);
        Frames(1);
    }

    // An enemy placed on the head: the next physics steps eat it through the head's trigger.
    void EatOne() {
        const std::int32_t before = battle().HasKill;
        hexgame::EnemyMgr::Instance().CreatEnemyInpos(snake().SnakeHead()->position(),
                                                      glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        for (int i = 0; i < 10 && battle().HasKill == before; ++i)
            Frames(1);
        ASSERT_EQ(battle().HasKill, before + 1) << "the enemy on the head was not eaten";
    }
    void EatUntilKills(std::int32_t kills) {
        while (battle().HasKill < kills && !::testing::Test::HasFatalFailure())
            EatOne();
    }
    // As a player who knows the game: SKIP on the guide's first mark.
    void SkipTheGuide() {
        Frames(20);  // the guide fades in
        Click("Win_GuideWindow/Root/Skip");
    }

    // A tap on the shown, interactable button at a UI path, delivered in the next frame; a
    // missing or hidden button fails the test.
    void Click(std::string_view path) {
        std::string error;
        ASSERT_TRUE(Finger(*game).Click(path, error)) << error;
        Frames(1);
    }
    // A tap on a control where it is drawn (shown or not: the event system decides what it hits).
    void Tap(const hex::Component* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(hextest::QueueTap(game->pointerEvents(), *control, kFinger));
        Frames(1);
    }

    // The store has seen the first-run guide (a returning player's): for fixtures about other
    // things, whose timings the guide's taps would shift.
    bool guideSeen = false;
    static constexpr int kFinger = 1;
    static constexpr glm::vec2 kMiddle{540.0f, 900.0f};
    hextest::TempDir data;
    hex::KeyValueStore store;
    std::unique_ptr<GameHost> game;
};

}  // namespace hexapp::scenario
