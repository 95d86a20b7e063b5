// The enemy frame tick (EnemyMgr::OnUpdate: projectiles, spawning, recycling, behaviour): 30
// enemies placed round the snake and 30 projectiles in flight, then the spawner fills up to the
// level's cap (45) and the enemies keep shooting. Budget: <= 40 us per tick (manual time: the tick
// alone), no heap allocation per tick in steady state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>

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
    constexpr float kFrame = 1.0f / 60.0f;
    loop.RunFrames(2, kFrame);  // settle: starts run, the frame time becomes 1/60
    // Each tick is followed by the scene's own frame, as in play (it starts the objects taken from
    // the pools, runs the physics and the effects that go back to their pools); only the tick is
    // timed and counted. A minute of play first, so the pools have grown to what the battle needs.
    const auto tickThenFrame = [&] {
        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t before = hexbench::AllocationCount();
        enemies.OnUpdate();
        const std::uint64_t made = hexbench::AllocationCount() - before;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        loop.RunFrames(1, kFrame);
        return std::make_pair(took.count(), made);
    };
    for (int i = 0; i < 3600; ++i)
        tickThenFrame();

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const auto [seconds, made] = tickThenFrame();
        state.SetIterationTime(seconds);
        allocations += made;
    }
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["enemies"] = static_cast<double>(enemies.Enemys.size());
    state.counters["projectiles"] = static_cast<double>(enemies.bullets.size());
    hexbench::FinishGame();
}
BENCHMARK(BM_EnemyTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
