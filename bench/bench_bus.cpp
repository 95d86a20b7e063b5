// Message bus dispatch: a post of BeAttack (a transform and an int) to 5 typed handlers. Budget: <= 100 ns
// per handler, no heap allocation per send.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "game/Framework/Send.h"
#include "support/CountingAllocator.h"

namespace {

// Five receivers on the stack subscribe to one message type and each timed post goes out to them
// through the bus. Allocations are counted around the loop alone, so subscribing and the warm-up
// post stay out of the figure.
struct Receiver {
    int total = 0;
    void OnAttack(const hexgame::msg::BeAttack& attack) {
        if (attack.hit) total += attack.damage;
    }
};

constexpr int kHandlers = 5;

void BM_SendMsgToFiveHandlers(benchmark::State& state) {
    hex::Scene scene;
    hex::GameObject* head = hex::GameObject::Create("SnakeHead");
    Receiver receivers[kHandlers];
    for (Receiver& r : receivers)
        hexgame::Send::On(r, &Receiver::OnAttack);
    hexgame::Send::Post(hexgame::msg::BeAttack{&head->transform(), 1});  // warm up

    int damage = 0;
    const std::uint64_t before = hexbench::AllocationCount();
    for (auto _ : state) {
        // The mask makes the damage run 1 to 7, then 0, so eight posts add 28 to a total.
        hexgame::Send::Post(hexgame::msg::BeAttack{&head->transform(), ++damage & 7});
        benchmark::ClobberMemory();
    }
    const std::uint64_t allocations = hexbench::AllocationCount() - before;

    for (Receiver& r : receivers) {
        benchmark::DoNotOptimize(r.total);
        // The receivers die with this function, so their handlers must leave the bus first.
        hexgame::Send::Off(r, &Receiver::OnAttack);
    }
    const double sends = static_cast<double>(state.iterations());
    // Inverted rate, seconds per handler call: 1,000,000 sends in 0.25 s give 50 ns.
    state.counters["ns_per_handler"] =
        benchmark::Counter(sends * kHandlers, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_send"] = benchmark::Counter(static_cast<double>(allocations) / sends);
}
BENCHMARK(BM_SendMsgToFiveHandlers);

}  // namespace

BENCHMARK_MAIN();
