// Battlefield cell lookup by world position, on a field of 60 x 60 existing cells (what a long
// run's area of interest leaves behind). The common path is a position within GridLenght of its
// candidate cell's centre: two map probes and one distance. Budget: getLatticeByVector3 on the
// common path <= 50 ns, no heap allocation. The mixed path (every position, ring search
// included where it applies) is measured alongside for reference.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/World/Battlefield.h"
#include "support/CountingAllocator.h"

namespace {

constexpr int kHalfExtent = 30;
constexpr int kPositions = 4096;

void FillField(hexgame::Battlefield& field) {
    for (int c = -kHalfExtent; c < kHalfExtent; ++c) {
        for (int r = -kHalfExtent; r < kHalfExtent; ++r)
            field.GetByIndex(c, r);
    }
}

// Positions inside the filled field; with commonOnly, only those the shortcut answers.
std::vector<glm::vec3> Positions(hexgame::Battlefield& field, bool commonOnly) {
    hex::Random::Seed(11);
    const float extent = 5.0f * (kHalfExtent - 2);
    std::vector<glm::vec3> positions;
    while (positions.size() < kPositions) {
        const glm::vec3 p(hex::Random::Range(-extent, extent), 0.0f, hex::Random::Range(-extent, extent));
        const auto [c, r] = field.Vector32Index(p);
        const bool common =
            hex::Distance(field.GetByIndex(c, r)->GetPosition(), p) <= hexgame::Battlefield::GridLenght;
        if (common || !commonOnly) positions.push_back(p);
    }
    return positions;
}

void RunLookups(benchmark::State& state, bool commonOnly) {
    hexgame::Battlefield field;
    FillField(field);
    const std::vector<glm::vec3> positions = Positions(field, commonOnly);
    const std::size_t cellsBefore = field.GetAllIndex().size();

    std::size_t next = 0;
    const std::uint64_t before = hexbench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(field.getLatticeByVector3(positions[next]));
        next = (next + 1) & (kPositions - 1);
    }
    const std::uint64_t allocations = hexbench::AllocationCount() - before;

    if (field.GetAllIndex().size() != cellsBefore) state.SkipWithError("a lookup created a cell");
    state.counters["allocs_per_lookup"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_GetLatticeByVector3_CommonPath(benchmark::State& state) {
    RunLookups(state, true);
}
BENCHMARK(BM_GetLatticeByVector3_CommonPath);

void BM_GetLatticeByVector3_Mixed(benchmark::State& state) {
    RunLookups(state, false);
}
BENCHMARK(BM_GetLatticeByVector3_Mixed);

}  // namespace

BENCHMARK_MAIN();
