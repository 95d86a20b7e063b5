// One movement step of the snake (PlayerMgr::OnFixUpdate as the physics tick calls it: the head
// turns and moves, its position goes onto the path, the body sort and layout pass place every
// segment and the tail, the path is trimmed, the lattice cell is checked) with a body of 40
// segments built from the game's own templates. The head circles, so after a few laps every
// lattice cell it crosses exists and the steady state is what is measured.
// Budget: <= 10 us per step, no heap allocation per step.
//
// The layout pass logs the tail's position on the information channel; a release build runs
// with no sink listening, so the line is never formatted (the console is switched off here).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/routine/RoutineHost.h"
#include "engine/store/KeyValueStore.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/RefDataMgr.h"
#include "game/Snake/PlayerInput.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Snake/SnakeComponents.h"
#include "support/CountingAllocator.h"
#include "support/GameBench.h"

namespace {

// Turns the steering a little every step: a circle of about 300 steps.
void Steer(hexgame::PlayerInput& input) {
    static const glm::quat turn = hex::Euler(0.0f, 1.2f, 0.0f);
    input.moveInput = turn * input.moveInput;
}

void BM_MovementStepWithFortySegments(benchmark::State& state) {
    hex::KeyValueStore store;
    store.OpenInMemory();
    hexbench::PrepareGame(store);

    hexbench::GameWorld world;
    hex::FrameLoop& loop = world.loop;
    hexgame::PlayerMgr& snake = hexgame::PlayerMgr::Instance();
    snake.Init();
    hexbench::GrowFortySegments(snake);
    if (snake.Exorcisms.size() != 40) state.SkipWithError("the body did not grow to 40 segments");

    // One frame of 0.02 s leaves deltaTime at the physics step length, so each call below is
    // exactly one movement step, as inside the physics tick.
    loop.RunFrames(1, hex::Time::fixedDeltaTime());
    hexgame::PlayerInput& input = hexgame::PlayerInput::Instance();
    for (int i = 0; i < 2000; ++i) {  // several laps: every cell and path node exists
        Steer(input);
        snake.OnFixUpdate();
    }

    const std::uint64_t before = hexbench::AllocationCount();
    for (auto _ : state) {
        Steer(input);
        snake.OnFixUpdate();
        benchmark::ClobberMemory();
    }
    const std::uint64_t allocations = hexbench::AllocationCount() - before;

    state.counters["segments"] = static_cast<double>(snake.Exorcisms.size());
    state.counters["path_nodes"] = static_cast<double>(snake.inputs.Count());
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    hexbench::FinishGame();
}
BENCHMARK(BM_MovementStepWithFortySegments)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
