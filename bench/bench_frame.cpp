// Frame loop overhead: 1,000 components that override Update and FixedUpdate, one fixed step per
// frame. Budget: <= 30 us per frame and no heap allocation in steady state.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/routine/RoutineHost.h"
#include "support/CountingAllocator.h"

namespace {

class Ticker : public hex::Component {
    HEX_COMPONENT(Ticker)
  public:
    void Update() override { benchmark::DoNotOptimize(++updates); }
    void FixedUpdate() override { benchmark::DoNotOptimize(++steps); }
    int updates = 0;
    int steps = 0;
};

void BM_FrameWith1000Components(benchmark::State& state) {
    hex::Scene scene;
    hex::RoutineHost routines;
    hex::FrameLoop loop(scene, routines);
    for (int i = 0; i < 1000; ++i) {
        hex::GameObject* object = hex::GameObject::Create("ticker");
        object->AddComponent<Ticker>();
    }
    loop.RunFrames(3, 0.02f);  // warm up: starts run, lists settle

    const std::uint64_t before = hexbench::AllocationCount();
    for (auto _ : state)
        loop.Frame(0.02f);
    const std::uint64_t allocations = hexbench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWith1000Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
