// The whole frame of the heavy scene (bench/support/HeavyScene.h): every tick of the game for one
// 1/60 s frame — input, physics steps, the snake, enemies, strikes, terrain streaming, routines,
// tweens, UI — headless, without drawing. Budgets: <= 100 us per frame on one core, no heap
// allocation in steady state (allocs_per_frame). The counters say what the scene held.
//
// Options before Google Benchmark's own:
//   --segments=N --enemies=N --scenery=N   the scene's shape (the scaling curves)
//   --callgrind-frames=N                   no benchmark: N frames between callgrind's start and
//                                          dump marks, for an instruction count under
//                                          `valgrind --tool=callgrind --instr-atstart=no`
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/RandomLaunchMgr.h"
#include "game/Snake/PlayerMgr.h"
#include "game/World/SceneMgr.h"
#include "support/CountingAllocator.h"
#include "support/HeavyScene.h"

namespace {

// Frames between restocks: rare enough not to matter, often enough to keep the scene heavy.
constexpr int kRestockEvery = 300;

hexbench::HeavyShape shape;

hexbench::HeavyGame& Heavy() {
    static hexbench::HeavyGame heavy(shape);
    return heavy;
}

void Describe(benchmark::State& state, double allocationsPerFrame) {
    state.counters["allocs_per_frame"] = benchmark::Counter(allocationsPerFrame);
    state.counters["segments"] = static_cast<double>(hexgame::PlayerMgr::Instance().Exorcisms.size());
    state.counters["enemies"] = static_cast<double>(hexgame::EnemyMgr::Instance().Enemys.size());
    state.counters["projectiles"] = static_cast<double>(hexgame::EnemyMgr::Instance().bullets.size());
    state.counters["strikes_in_flight"] =
        static_cast<double>(hexgame::RandomLaunchMgr::Instance().Launchings.size());
    state.counters["scenery"] = static_cast<double>(hexgame::SceneMgr::Instance().ObjInScene.size());
    if (hex::PhysicsWorld* physics = hex::PhysicsWorld::Current()) {
        state.counters["colliders"] = static_cast<double>(physics->ColliderCount());
        state.counters["trigger_pairs"] = static_cast<double>(physics->TriggerPairCount());
    }
}

void BM_HeavyFrame(benchmark::State& state) {
    hexbench::HeavyGame& heavy = Heavy();
    if (!heavy.ready()) {
        state.SkipWithError("the heavy scene could not be set up");
        return;
    }
    // Counted around the frames alone: pausing the timer allocates inside the library.
    std::uint64_t allocations = 0;
    const long strikesBefore = heavy.strikesLaunched();
    int sinceRestock = 0;
    for (auto _ : state) {
        const std::uint64_t before = hexbench::AllocationCount();
        heavy.Frame();
        allocations += hexbench::AllocationCount() - before;
        if (++sinceRestock == kRestockEvery) {
            state.PauseTiming();
            heavy.Restock();
            sinceRestock = 0;
            state.ResumeTiming();
        }
    }
    Describe(state, static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["strikes_per_second"] = static_cast<double>(heavy.strikesLaunched() - strikesBefore) /
                                           (static_cast<double>(state.iterations()) * hexbench::HeavyGame::kFrame);
}
BENCHMARK(BM_HeavyFrame)->Unit(benchmark::kMicrosecond);

// Only the frames are counted: set-up and restocks (as often as in the benchmark) fall outside.
int CountInstructions(long frames) {
    hexbench::HeavyGame& heavy = Heavy();
    if (!heavy.ready()) {
        std::fprintf(stderr, "bench_heavy: the heavy scene could not be set up\n");
        return 1;
    }
    heavy.Restock();
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    for (long i = 1; i <= frames; ++i) {
        heavy.Frame();
        if (i % kRestockEvery == 0) {
            CALLGRIND_TOGGLE_COLLECT;
            heavy.Restock();
            CALLGRIND_TOGGLE_COLLECT;
        }
    }
    CALLGRIND_DUMP_STATS_AT("heavy frames");
    CALLGRIND_STOP_INSTRUMENTATION;
    std::printf("{\"frames\": %ld}\n", frames);
    return 0;
}

// Takes our options out of argv; false with a message on a bad value.
bool TakeShapeOptions(int& argc, char** argv, long& callgrindFrames) {
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&](std::string_view name, long& out) {
            if (arg.substr(0, name.size()) != name) return false;
            char* end = nullptr;
            out = std::strtol(argv[i] + name.size(), &end, 10);
            return end != argv[i] + name.size() && *end == '\0' && out >= 0 && out <= 100000;
        };
        long number = 0;
        if (value("--segments=", number)) {
            shape.segments = static_cast<int>(number);
        } else if (value("--enemies=", number)) {
            shape.enemies = static_cast<int>(number);
        } else if (value("--scenery=", number)) {
            shape.scenery = static_cast<int>(number);
        } else if (value("--callgrind-frames=", number)) {
            callgrindFrames = number;
        } else if (arg.rfind("--segments=", 0) == 0 || arg.rfind("--enemies=", 0) == 0 ||
                   arg.rfind("--scenery=", 0) == 0 || arg.rfind("--callgrind-frames=", 0) == 0) {
            std::fprintf(stderr, "bench_heavy: %s: not a count from 0 to 100000\n", argv[i]);
            return false;
        } else {
            rest.push_back(argv[i]);
        }
    }
    argc = static_cast<int>(rest.size());
    for (int i = 0; i < argc; ++i)
        argv[i] = rest[static_cast<std::size_t>(i)];
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long callgrindFrames = 0;
    if (!TakeShapeOptions(argc, argv, callgrindFrames)) return 2;
    if (callgrindFrames > 0) return CountInstructions(callgrindFrames);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
