// Physics step and sphere query in a world of 1,000 colliders (boxes, spheres and capsules about
// a unit in size, spread over 80 x 80 units on a ground box), 100 of them moved by their
// transform every step, 50 of them triggers that count their events.
// Budgets: a step <= 150 us, OverlapSphere <= 5 us, no heap allocation per step or query in
// steady state.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "support/CountingAllocator.h"

namespace {

// Sits on the same object as a trigger collider, so a step also pays for delivering its enter,
// stay and exit events through virtual calls.
class EventCounter : public hex::Component {
    HEX_COMPONENT(EventCounter)
  public:
    void OnTriggerEnter(hex::Collider&) override { ++events; }
    void OnTriggerStay(hex::Collider&) override { ++events; }
    void OnTriggerExit(hex::Collider&) override { ++events; }
    long events = 0;
};

struct Crowd {
    static constexpr int kColliders = 1000;
    static constexpr int kMovers = 100;
    static constexpr int kTriggers = 50;
    static constexpr float kSpacing = 2.5f;

    Crowd() {
        hex::GameObject* ground = hex::GameObject::Create("ground");
        // A box one unit high centred at y = -0.5 has its top at y = 0. Its 100 units around 40
        // run from -10 to 90, past the grid's 0 to 77.5 plus the movers' swing.
        ground->transform().SetPosition({40, -0.5f, 40});
        ground->AddComponent<hex::BoxCollider>()->SetSize({100, 1, 100});
        // Starts at 1 because the ground is already one of the kColliders.
        for (int i = 1; i < kColliders; ++i) {
            hex::GameObject* object = hex::GameObject::Create("thing");
            // Rows of 32, so i = 33 lands in column 1, row 1, at (2.5, 0.5, 2.5).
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
                object->AddComponent<EventCounter>();
            }
            // Picks 5, 15, up to 995, which is 100 movers. None is a multiple of 20, so no trigger
            // is moved.
            if (i % 10 == 5) {
                movers.push_back(&object->transform());
                bases.push_back(at);
            }
        }
    }

    // Each mover circles its place, passing its neighbours (and the triggers among them).
    void Move(int step) {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            // Each mover starts one radian after the one before, so they don't swing in unison. A
            // full turn takes about 126 steps.
            const float t = static_cast<float>(step) * 0.05f + static_cast<float>(i);
            // Worked out from the fixed base, not the last position, so long runs don't drift.
            // Mover 0 at step 0 goes from x = 12.5 to 14.1, within 0.9 of its neighbour's centre
            // at 15.
            movers[i]->SetPosition(bases[i] + glm::vec3(std::cos(t), 0.0f, std::sin(t)) * 1.6f);
        }
    }

    hex::Scene scene;
    hex::PhysicsWorld world;
    // Not owned; movers[i] circles bases[i], so both must be filled together.
    std::vector<hex::Transform*> movers;
    std::vector<glm::vec3> bases;
};

void BM_PhysicsStep1000Colliders(benchmark::State& state) {
    Crowd crowd;
    int step = 0;
    // 200 steps cover more than one full turn, so every mover has been all round its circle before
    // counting starts.
    for (; step < 200; ++step) {  // warm up: buffers reach their working size
        crowd.Move(step);
        crowd.world.PhysicsStep(0.02f);
    }
    const std::uint64_t before = hexbench::AllocationCount();
    for (auto _ : state) {
        // Moving the transforms is part of the timed and counted step. The step number carries on
        // from the warm-up, so no mover jumps.
        crowd.Move(step++);
        crowd.world.PhysicsStep(0.02f);
    }
    // Read before the counters are filled in, since adding to that map allocates.
    const std::uint64_t allocations = hexbench::AllocationCount() - before;
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // The pairs after the last step, not an average.
    state.counters["trigger_pairs"] = static_cast<double>(crowd.world.TriggerPairCount());
}
BENCHMARK(BM_PhysicsStep1000Colliders)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
    Crowd crowd;
    crowd.Move(0);
    crowd.world.PhysicsStep(0.02f);
    std::vector<glm::vec3> centers;
    // 37 and 53 share no factor with 80, so the 64 centres differ in both x and z; i = 3 gives
    // (31, 0.5, 79).
    for (int i = 0; i < 64; ++i)
        centers.emplace_back(static_cast<float>((i * 37) % 80), 0.5f, static_cast<float>((i * 53) % 80));
    std::vector<hex::Collider*> results;
    // Room made before counting, so storing up to 64 hits needs no growth.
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
    // The ground's top lies 0.5 below each centre, within the radius of 2, so the ground is in
    // reach of every query.
    state.counters["hits_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
