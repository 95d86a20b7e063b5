// Physics step and sphere query in a world of 1,000 colliders (boxes, spheres and capsules about
// a unit in size, spread over 80 x 80 units on a ground box), 50 of them triggers that count their
// events. 100 colliders are moved by their transform every step, each circling its place; half of
// them sit next to a trigger, so every lap they enter it, stay a while and leave (the counters
// say how many Enter and Exit events a step delivers). A second world moves nothing: standing
// colliders should cost (almost) nothing.
// Budgets: a step <= 150 us, OverlapSphere <= 5 us, no heap allocation per step or query in
// steady state; under callgrind a step with 100 movers <= 120k instructions, a standing one <= 10k.
//
// Options before Google Benchmark's own:
//   --callgrind-steps=N --movers=M   no benchmark: N steps of the world with M movers (0 or 100)
//                                    between callgrind's start and dump marks, for
//                                    `valgrind --tool=callgrind --instr-atstart=no`
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "support/CountingAllocator.h"

namespace {

class EventCounter : public hex::Component {
    HEX_COMPONENT(EventCounter)
  public:
    void OnTriggerEnter(hex::Collider&) override { ++enters; }
    void OnTriggerStay(hex::Collider&) override { ++stays; }
    void OnTriggerExit(hex::Collider&) override { ++exits; }
    long enters = 0, stays = 0, exits = 0;
};

struct Crowd {
    static constexpr int kColliders = 1000;
    static constexpr int kTriggers = 50;
    static constexpr float kSpacing = 2.5f;
    static constexpr float kCircle = 1.6f;  // reaches within 0.9 of a neighbour: they touch

    explicit Crowd(bool moving) {
        hex::GameObject* ground = hex::GameObject::Create("ground");
        ground->transform().SetPosition({40, -0.5f, 40});
        ground->AddComponent<hex::BoxCollider>()->SetSize({100, 1, 100});
        for (int i = 1; i < kColliders; ++i) {
            hex::GameObject* object = hex::GameObject::Create("thing");
            const glm::vec3 at(static_cast<float>(i % 32) * kSpacing, 0.5f,
                               static_cast<float>(i / 32) * kSpacing);
            object->transform().SetPosition(at);
            hex::Collider* collider = nullptr;
            switch (i % 3) {
                case 0:
                    collider = object->AddComponent<hex::BoxCollider>();
                    break;
                case 1:
                    collider = object->AddComponent<hex::SphereCollider>();
                    break;
                default:
                    collider = object->AddComponent<hex::CapsuleCollider>();
                    break;
            }
            if (i % 20 == 0) {
                collider->SetIsTrigger(true);
                counters.push_back(object->AddComponent<EventCounter>());
            }
            // Every tenth, the one just after each trigger among them.
            if (moving && i % 10 == 1) {
                movers.push_back(&object->transform());
                bases.push_back(at);
            }
        }
    }

    void Move(int step) {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const float t = static_cast<float>(step) * 0.05f + static_cast<float>(i);
            movers[i]->SetPosition(bases[i] + glm::vec3(std::cos(t), 0.0f, std::sin(t)) * kCircle);
        }
    }
    void Step(int step) {
        Move(step);
        world.PhysicsStep(0.02f);
    }
    long Events(long EventCounter::*which) const {
        long total = 0;
        for (const EventCounter* counter : counters)
            total += counter->*which;
        return total;
    }

    hex::Scene scene;
    hex::PhysicsWorld world;
    std::vector<hex::Transform*> movers;
    std::vector<glm::vec3> bases;
    std::vector<EventCounter*> counters;
};

// Warm-up: buffers reach their working size and standing colliders come to rest.
constexpr int kWarmUpSteps = 200;

void StepBenchmark(benchmark::State& state, bool moving) {
    Crowd crowd(moving);
    int step = 0;
    for (; step < kWarmUpSteps; ++step)
        crowd.Step(step);
    const long enters = crowd.Events(&EventCounter::enters);
    const long exits = crowd.Events(&EventCounter::exits);
    const std::uint64_t before = hexbench::AllocationCount();
    for (auto _ : state)
        crowd.Step(step++);
    const std::uint64_t allocations = hexbench::AllocationCount() - before;
    const auto perStep = [&](double count) {
        return benchmark::Counter(count / static_cast<double>(state.iterations()));
    };
    state.counters["allocs_per_step"] = perStep(static_cast<double>(allocations));
    state.counters["trigger_pairs"] = static_cast<double>(crowd.world.TriggerPairCount());
    state.counters["enters_per_step"] = perStep(static_cast<double>(crowd.Events(&EventCounter::enters) - enters));
    state.counters["exits_per_step"] = perStep(static_cast<double>(crowd.Events(&EventCounter::exits) - exits));
    state.counters["resting"] = static_cast<double>(crowd.world.RestingCount());
}

void BM_PhysicsStep1000Colliders(benchmark::State& state) {
    StepBenchmark(state, true);
}
BENCHMARK(BM_PhysicsStep1000Colliders)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep1000Standing(benchmark::State& state) {
    StepBenchmark(state, false);
}
BENCHMARK(BM_PhysicsStep1000Standing)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
    Crowd crowd(true);
    crowd.Step(0);
    std::vector<glm::vec3> centers;
    for (int i = 0; i < 64; ++i)
        centers.emplace_back(static_cast<float>((i * 37) % 80), 0.5f, static_cast<float>((i * 53) % 80));
    std::vector<hex::Collider*> results;
    results.reserve(64);
    std::size_t next = 0;
    long found = 0;
    const std::uint64_t before = hexbench::AllocationCount();
    for (auto _ : state) {
        found += hex::Physics::OverlapSphere(centers[next], 2.0f, results);
        next = (next + 1) % centers.size();
    }
    benchmark::DoNotOptimize(found);
    const std::uint64_t allocations = hexbench::AllocationCount() - before;
    state.counters["allocs_per_query"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["hits_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

// Only the world's steps are counted (not the moving of the movers), after the same warm-up as
// the benchmark.
int CountInstructions(long steps, bool moving) {
    Crowd crowd(moving);
    int step = 0;
    for (; step < kWarmUpSteps; ++step)
        crowd.Step(step);
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    for (long i = 0; i < steps; ++i) {
        CALLGRIND_TOGGLE_COLLECT;
        crowd.Move(step++);
        CALLGRIND_TOGGLE_COLLECT;
        crowd.world.PhysicsStep(0.02f);
    }
    CALLGRIND_DUMP_STATS_AT("physics steps");
    CALLGRIND_STOP_INSTRUMENTATION;
    std::printf("{\"steps\": %ld, \"movers\": %zu}\n", steps, crowd.movers.size());
    return 0;
}

long OptionValue(std::string_view arg, std::string_view name) {
    if (arg.substr(0, name.size()) != name) return -1;
    char* end = nullptr;
    const std::string text(arg.substr(name.size()));
    const long value = std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() && *end == '\0' && value >= 0 && value <= 1000000 ? value : -2;
}

}  // namespace

int main(int argc, char** argv) {
    long steps = 0;
    long movers = 100;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const long stepsValue = OptionValue(argv[i], "--callgrind-steps=");
        const long moversValue = OptionValue(argv[i], "--movers=");
        if (stepsValue == -2 || moversValue == -2 || (moversValue >= 0 && moversValue != 0 && moversValue != 100)) {
            std::fprintf(stderr, "bench_physics: %s: steps are a count, movers 0 or 100\n", argv[i]);
            return 2;
        }
        if (stepsValue >= 0) {
            steps = stepsValue;
        } else if (moversValue >= 0) {
            movers = moversValue;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (steps > 0) return CountInstructions(steps, movers > 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
