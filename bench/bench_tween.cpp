// Tweens and the visual stand-ins in steady state. Budgets: advancing 1,000 running tweens
// <= 100 us per frame; 20 particle systems of ~200 particles and 100 moving trails with animators <= 200 us
// per frame; no heap allocation per frame in either.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/routine/RoutineHost.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweener.h"
#include "engine/visual/Animator.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/TrailRenderer.h"
#include "support/CountingAllocator.h"

namespace {

// Keeps trails recording and animators responding.
class Wanderer : public hex::Component {
    HEX_COMPONENT(Wanderer)
  public:
    void Update() override {
        transform().Translate({0.5f, 0, 0}, hex::Space::World);
        if (hex::Time::frameCount() % 15 == 0) GetComponent<hex::Animator>()->SetTrigger("Eat");
    }
};

template <class Setup>
void MeasureFrames(benchmark::State& state, Setup&& setup) {
    hex::Scene scene;
    hex::RoutineHost routines;
    hex::FrameLoop loop(scene, routines);
    hex::Tweener tweener(loop);
    setup();
    loop.RunFrames(30, 1.0f / 60.0f);  // warm up: lists, rings and particle pools settle

    const std::uint64_t before = hexbench::AllocationCount();
    for (auto _ : state)
        loop.Frame(1.0f / 60.0f);
    const std::uint64_t allocations = hexbench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_Advance1000Tweens(benchmark::State& state) {
    MeasureFrames(state, [] {
        for (int i = 0; i < 1000; ++i) {
            hex::Transform& t = hex::GameObject::Create("moved")->transform();
            // Long enough never to finish while measured; half of them unscaled, with completions.
            hex::TweenHandle h = hex::DOLocalMove(t, {100, 0, 0}, 1e9f).SetUpdate(i % 2 == 0);
            if (i % 3 == 0) h.OnComplete([] {});
        }
    });
}
BENCHMARK(BM_Advance1000Tweens)->Unit(benchmark::kMicrosecond);

void BM_ParticlesTrailsAnimators(benchmark::State& state) {
    MeasureFrames(state, [] {
        for (int i = 0; i < 20; ++i) {
            auto* fx = hex::GameObject::Create("fx")->AddComponent<hex::ParticleSystem>();
            fx->emissionRate = 200.0f;
            fx->lifetime = 1.0f;
            fx->gravity = 1.0f;
        }
        for (int i = 0; i < 100; ++i) {
            hex::GameObject* mover = hex::GameObject::Create("mover");
            mover->AddComponent<hex::TrailRenderer>();
            mover->AddComponent<hex::Animator>();
            mover->AddComponent<Wanderer>();
        }
    });
}
BENCHMARK(BM_ParticlesTrailsAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
