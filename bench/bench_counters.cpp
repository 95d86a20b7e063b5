// The counter writes of one eaten enemy: DestoryEnemy reaches ScoreMgr (score + 1, stored and
// posted) and the kill's 30 gold go through CurrencyMgr (stored and posted). Each is one store
// write, so the budget follows the store's: <= 100 us per kill (median) on a store on disk, and
// no heap allocation on the game side.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Battle/ScoreMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/Send.h"
#include "support/BenchDir.h"
#include "support/CountingAllocator.h"

namespace {
namespace fs = std::filesystem;

using hexbench::BenchDir;

void BM_KillCounters(benchmark::State& state) {
    BenchDir dir;
    hex::KeyValueStore store;
    if (dir.Path().empty() || !store.Open(dir.Path())) {
        state.SkipWithError("the store could not be opened on disk");
        return;
    }
    hexgame::LocalSave::Bind(store);
    hexgame::CurrencyMgr currency;
    hexgame::ScoreMgr score;
    currency.Init();
    score.Init();
    hexgame::Send::On(score, &hexgame::ScoreMgr::SkillOne);

    const std::uint64_t before = hexbench::AllocationCount();
    for (auto _ : state) {
        hexgame::Send::Post(hexgame::msg::DestoryEnemy{4711});
        currency.SetGold(currency.Gold() + 30);
    }
    const std::uint64_t allocations = hexbench::AllocationCount() - before;

    benchmark::DoNotOptimize(score.Score());
    hexgame::Send::Off(score, &hexgame::ScoreMgr::SkillOne);
    hexgame::LocalSave::Unbind();
    state.counters["allocs_per_kill"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_KillCounters)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
