// Start-up table loading: RefDataMgr::InitBasic reads, parses and builds the card, enemy and
// snake tables of the shipped content (file reads included). Budget: <= 1 ms for all three.
// A second benchmark parses the card text alone, from memory, to show the parser's share.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "game/Framework/D2TableMgr.h"
#include "game/Framework/RefCard.h"
#include "game/Framework/RefDataMgr.h"
#include "game/Framework/RefEnemy.h"
#include "game/Framework/RefSnake.h"
#include "support/CountingAllocator.h"

namespace {

std::filesystem::path ContentRoot() {
    if (const char* source = std::getenv("HEX_SOURCE_DIR")) return std::filesystem::path(source) / "content";
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

void ClearRecords() {
    hexgame::RefCard::cacheMap.Clear();
    hexgame::RefEnemy::cacheMap.Clear();
    hexgame::RefSnake::cacheMap.Clear();
}

// The loaders log two information lines per table; keep the console out of the measurement.
struct QuietLog {
    QuietLog() { hex::Log::SetConsole(false); }
    ~QuietLog() { hex::Log::SetConsole(true); }
};

void BM_InitBasicLoadsThreeTables(benchmark::State& state) {
    QuietLog quiet;
    hex::Resources::SetContentRoot(ContentRoot());
    hexgame::RefDataMgr loader;
    const std::uint64_t before = hexbench::AllocationCount();
    for (auto _ : state) {
        ClearRecords();
        loader.InitBasic();
        benchmark::DoNotOptimize(hexgame::RefCard::cacheMap.size());
    }
    state.counters["allocs_per_load"] = benchmark::Counter(
        static_cast<double>(hexbench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    if (hexgame::RefCard::cacheMap.size() != 15 || hexgame::RefSnake::GetRef() == nullptr)
        state.SkipWithError("the shipped tables did not load");
    ClearRecords();
}
BENCHMARK(BM_InitBasicLoadsThreeTables)->Unit(benchmark::kMicrosecond);

void BM_ParseCardTextInMemory(benchmark::State& state) {
    std::ifstream file(ContentRoot() / "refdata/card.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        hexgame::ParsedTable table = hexgame::D2TableMgr::LoadTableByText("card", text, 2, 3);
        benchmark::DoNotOptimize(table.size());
    }
}
BENCHMARK(BM_ParseCardTextInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
