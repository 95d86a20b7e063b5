// Windows on the whole game, started as the executable starts it. Budgets: opening an already
// loaded window <= 50 us, creating no scene objects; a frame with the battle HUD open and idle
// (paused, waiting for the finger) allocates nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameHost.h"
#include "engine/core/Object.h"
#include "engine/store/KeyValueStore.h"
#include "game/Framework/GameState.h"
#include "game/Framework/GameStateMgr.h"
#include "game/UI/GameVictoryWindow.h"
#include "game/UI/WindowMgr.h"
#include "support/BenchDir.h"
#include "support/CountingAllocator.h"
#include "support/GameBench.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game past its opening: the battle HUD open in its start form, the battle paused.
struct StartedGame {
    hexbench::BenchDir dir;
    hex::KeyValueStore store;
    hexapp::GameHost game;
    bool ready = false;

    StartedGame() {
        store.Open(dir.Path().string());
        hexbench::PrepareGame(store);
        std::string error;
        if (!game.Start(error)) return;
        for (int i = 0; i < 600 && hexgame::GameStateMgr::Instance().CurState() != hexgame::GameState::Main;
             ++i)
            game.Frame(kFrame);
        ready = hexgame::GameStateMgr::Instance().CurState() == hexgame::GameState::Main;
    }
    ~StartedGame() { hexbench::FinishGame(); }
};

// One game for the whole program: the managers are process-wide, as on a device.
StartedGame& Started() {
    static StartedGame started;
    return started;
}

// The victory window (no animation): loaded once, then opened and closed again and again.
void BM_OpenLoadedWindow(benchmark::State& state) {
    StartedGame& started = Started();
    if (!started.ready) {
        state.SkipWithError("the game did not reach its start screen");
        return;
    }
    hexgame::WindowMgr& windows = hexgame::WindowMgr::Instance();
    windows.OpenWindow<hexgame::GameVictoryWindow>();
    windows.CloseWindow<hexgame::GameVictoryWindow>();
    started.game.Frame(kFrame);
    const std::size_t objectsBefore = hex::Object::LiveCount();
    for (auto _ : state) {
        windows.OpenWindow<hexgame::GameVictoryWindow>();
        state.PauseTiming();
        windows.CloseWindow<hexgame::GameVictoryWindow>();
        state.ResumeTiming();
    }
    state.counters["objects_created"] =
        benchmark::Counter(static_cast<double>(hex::Object::LiveCount() - objectsBefore));
}
BENCHMARK(BM_OpenLoadedWindow)->Unit(benchmark::kMicrosecond);

// A frame of the start screen: HUD open, battle paused, nothing touched (its segment offer still
// comes and goes, as it does on a device).
void BM_IdleHudFrame(benchmark::State& state) {
    StartedGame& started = Started();
    if (!started.ready) {
        state.SkipWithError("the game did not reach its start screen");
        return;
    }
    for (int i = 0; i < 120; ++i)
        started.game.Frame(kFrame);
    // Counted over a fixed stretch of 100 s of play (two segment offers come and go), outside the
    // timed loop, whose own start and end allocate in the benchmark library.
    constexpr int kCountedFrames = 6000;
    const std::uint64_t before = hexbench::AllocationCount();
    for (int i = 0; i < kCountedFrames; ++i)
        started.game.Frame(kFrame);
    const std::uint64_t allocations = hexbench::AllocationCount() - before;
    for (auto _ : state)
        started.game.Frame(kFrame);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / kCountedFrames);
}
BENCHMARK(BM_IdleHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
