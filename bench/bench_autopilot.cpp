// The autopilot playing the whole game headless, as `hexsnake --headless --autopilot` does: one
// frame is the autopilot's look at the screen and its touch, then the game's frame of 1/60 s.
// Budget: >= 5,000 simulated frames per second on one core at level index 0 (frames_per_second).
// Measured over a fixed stretch of three minutes of play after a first minute: the level is held
// at index 0 by taking the kill count back before it reaches the goal, and the card choices,
// advertisements, lifts (each storing the run) and strikes of that level come and go as in play.
// (A level held much longer is no longer representative: the world keeps every cell the snake
// has explored, so the scene grows with the minutes spent in one level.)
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameHost.h"
#include "app/autopilot/Autopilot.h"
#include "engine/store/KeyValueStore.h"
#include "game/Battle/BattleMgr.h"
#include "game/Framework/GameState.h"
#include "game/Framework/GameStateMgr.h"
#include "support/BenchDir.h"
#include "support/CountingAllocator.h"
#include "support/GameBench.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game past its opening on a fresh store, the autopilot at the controls.
struct PilotedGame {
    hexbench::BenchDir dir;
    hex::KeyValueStore store;
    hexapp::GameHost game;
    hexapp::Autopilot pilot;
    bool ready = false;

    PilotedGame() {
        store.Open(dir.Path().string());
        hexbench::PrepareGame(store);
        std::string error;
        if (!game.Start(error)) return;
        for (int i = 0; i < 900 && hexgame::GameStateMgr::Instance().CurState() != hexgame::GameState::Main;
             ++i)
            Frame();
        ready = hexgame::GameStateMgr::Instance().CurState() == hexgame::GameState::Main;
    }
    ~PilotedGame() { hexbench::FinishGame(); }

    void Frame() {
        pilot.BeforeFrame(game);
        game.Frame(kFrame);
    }
    // One kill short of the goal the count goes back: the level never ends.
    static bool NearTheGoal() {
        const hexgame::BattleMgr& battle = hexgame::BattleMgr::Instance();
        return battle.HasKill >= battle.NeedKill() - 1;
    }
    static void HoldTheLevel() { hexgame::BattleMgr::Instance().HasKill = 0; }
};

PilotedGame& Piloted() {
    static PilotedGame piloted;
    return piloted;
}

void BM_AutopilotFrame(benchmark::State& state) {
    PilotedGame& piloted = Piloted();
    if (!piloted.ready) {
        state.SkipWithError("the game did not reach its start screen");
        return;
    }
    // A minute of play first: the battle running, enemies about, pools and lists grown.
    for (int i = 0; i < 3600; ++i) {
        if (PilotedGame::NearTheGoal()) PilotedGame::HoldTheLevel();
        piloted.Frame();
    }
    const std::uint64_t allocationsBefore = hexbench::AllocationCount();
    for (auto _ : state) {
        if (PilotedGame::NearTheGoal()) {
            state.PauseTiming();
            PilotedGame::HoldTheLevel();
            state.ResumeTiming();
        }
        piloted.Frame();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(hexbench::AllocationCount() - allocationsBefore) / frames);
    state.counters["level_index"] = static_cast<double>(hexgame::BattleMgr::Instance().GameLVIndex);
    state.counters["kills"] = static_cast<double>(piloted.pilot.Summary().kills);
}
BENCHMARK(BM_AutopilotFrame)->Unit(benchmark::kMicrosecond)->Iterations(3 * 3600);

}  // namespace

BENCHMARK_MAIN();
