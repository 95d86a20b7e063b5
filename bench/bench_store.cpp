// Device store write costs. Budgets: one SetInt ≤ 50 µs (median), a batch of 100 writes ≤ 2 ms.
// The store lives in a fresh temp folder on the same file system the game would use; WAL
// checkpoints (with their fsyncs) fall inside the measured loop as they would in play.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "support/BenchDir.h"

namespace {
namespace fs = std::filesystem;

using hexbench::BenchDir;

bool OpenOrSkip(hex::KeyValueStore& store, const BenchDir& dir, benchmark::State& state) {
    if (!dir.Path().empty() && store.Open(dir.Path())) return true;
    state.SkipWithError("the store could not be opened on disk");
    return false;
}

void BM_StoreSetInt(benchmark::State& state) {
    BenchDir dir;
    hex::KeyValueStore store;
    if (!OpenOrSkip(store, dir, state)) return;
    std::int32_t value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.SetInt("Gold", ++value));
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond);

// A run save: many keys written as one transaction.
void BM_StoreBatchOf100(benchmark::State& state) {
    BenchDir dir;
    hex::KeyValueStore store;
    if (!OpenOrSkip(store, dir, state)) return;
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i)
        keys.push_back("Key" + std::to_string(i));
    std::int32_t value = 0;
    for (auto _ : state) {
        hex::KeyValueStore::Batch batch(store);
        for (const std::string& key : keys)
            store.SetInt(key, ++value);
        benchmark::DoNotOptimize(batch.Commit());
    }
}
BENCHMARK(BM_StoreBatchOf100)->Unit(benchmark::kMicrosecond);

// For reference: reads are what start-up does most.
void BM_StoreGetInt(benchmark::State& state) {
    BenchDir dir;
    hex::KeyValueStore store;
    if (!OpenOrSkip(store, dir, state)) return;
    store.SetInt("Gold", 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("Gold", 0));
}
BENCHMARK(BM_StoreGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
