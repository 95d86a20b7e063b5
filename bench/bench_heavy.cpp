// The whole frame of the heavy scene (bench/support/HeavyScene.h): every tick of the game for one
// 1/60 s frame — input, physics steps, the snake, enemies, strikes, terrain streaming, routines,
// tweens, UI — headless, without drawing. Budgets: <= 100 us per frame on one core, no heap
// allocation in steady state (allocs_per_frame). The counters say what the scene held.
#include <benchmark/benchmark.h>

#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/RandomLaunchMgr.h"
#include "game/Snake/PlayerMgr.h"
#include "game/World/SceneMgr.h"
#include "support/CountingAllocator.h"
#include "support/HeavyScene.h"

namespace {

// Frames between restocks: long enough that restocking is rare, short enough that the scene stays heavy.
constexpr int kRestockEvery = 300;

void BM_HeavyFrame(benchmark::State& state) {
    static hexbench::HeavyGame heavy;
    if (!heavy.ready()) {
        state.SkipWithError("the heavy scene could not be set up");
        return;
    }
    std::uint64_t allocations = 0;
    int sinceRestock = 0;
    std::uint64_t before = hexbench::AllocationCount();
    for (auto _ : state) {
        heavy.Frame();
        if (++sinceRestock == kRestockEvery) {
            state.PauseTiming();
            allocations += hexbench::AllocationCount() - before;
            heavy.Restock();
            sinceRestock = 0;
            before = hexbench::AllocationCount();
            state.ResumeTiming();
        }
    }
    allocations += hexbench::AllocationCount() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["segments"] = static_cast<double>(hexgame::PlayerMgr::Instance().Exorcisms.size());
    state.counters["enemies"] = static_cast<double>(hexgame::EnemyMgr::Instance().Enemys.size());
    state.counters["projectiles"] = static_cast<double>(hexgame::EnemyMgr::Instance().bullets.size());
    state.counters["strikes"] = static_cast<double>(hexgame::RandomLaunchMgr::Instance().Launchings.size());
    state.counters["scenery"] = static_cast<double>(hexgame::SceneMgr::Instance().ObjInScene.size());
}
BENCHMARK(BM_HeavyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
