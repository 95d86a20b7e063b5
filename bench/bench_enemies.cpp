// The enemy frame tick (EnemyMgr::OnUpdate: projectiles, spawning, recycling, behaviour) with 30
// enemies around the snake and 30 projectiles in flight. Budget: <= 40 us per tick, no heap
// allocation per tick in steady state.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/routine/RoutineHost.h"
#include "engine/store/KeyValueStore.h"
#include "game/Battle/BattleMgr.h"
#include "game/Enemies/Bullet.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/RefDataMgr.h"
#include "game/GameComponents.h"
#include "game/Snake/PlayerMgr.h"
#include "support/CountingAllocator.h"
#include "support/GameBench.h"

namespace {

constexpr int kEnemies = 30;
constexpr int kProjectiles = 30;

void BM_EnemyTick(benchmark::State& state) {
    hex::KeyValueStore store;
    store.OpenInMemory();
    hexbench::PrepareGame(store);

    hexbench::GameWorld world;
    hex::FrameLoop& loop = world.loop;
    hex::PhysicsWorld physics;
    loop.AddSystem(physics);
    hexgame::BattleMgr::Instance().Init();
    hexgame::BattleMgr::Instance().GameLVIndex = 20;  // the enemy cap well above 30
    hexgame::EnemyMgr& enemies = hexgame::EnemyMgr::Instance();
    enemies.Init();

    if (!hexgame::PlayerMgr::Instance().SnakeHead()) {
        state.SkipWithError("no snake was built");
        return;
    }
    const glm::vec3 head = hexgame::PlayerMgr::Instance().SnakeHead()->position();
    for (int i = 0; i < kEnemies; ++i) {
        const float angle = static_cast<float>(i) * 12.0f * hex::kDeg2Rad;
        enemies.CreatEnemyInpos(head + 10.0f * glm::vec3(std::sin(angle), 0.0f, std::cos(angle)),
                                hex::Euler(0.0f, static_cast<float>(i * 12 + 180), 0.0f));
    }
    if (enemies.Enemys.size() < static_cast<std::size_t>(kEnemies)) {
        state.SkipWithError("the enemies were not all placed");
        return;
    }
    for (int i = 0; i < kProjectiles; ++i) {
        hex::GameObject* arrow = hexgame::ObjectPool::Instance().Get("Arrow");
        if (!arrow) break;
        const float angle = static_cast<float>(i) * 12.0f * hex::kDeg2Rad;
        arrow->transform().SetPosition(head + 10.0f * glm::vec3(std::sin(angle), 1.0f, std::cos(angle)));
        enemies.bullets.push_back(std::make_unique<hexgame::Bullet>(arrow, head));
    }
    loop.RunFrames(2, 1.0f / 60.0f);  // settle: starts run, the frame time becomes 1/60
    // A minute of play first, so the pools have grown to what the battle needs.
    for (int i = 0; i < 3600; ++i)
        enemies.OnUpdate();

    const std::uint64_t before = hexbench::AllocationCount();
    for (auto _ : state)
        enemies.OnUpdate();
    state.counters["allocs_per_tick"] = benchmark::Counter(
        static_cast<double>(hexbench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["enemies"] = static_cast<double>(enemies.Enemys.size());
    state.counters["projectiles"] = static_cast<double>(enemies.bullets.size());
    hexbench::FinishGame();
}
BENCHMARK(BM_EnemyTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
