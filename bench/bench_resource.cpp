// Template loading. Budgets: a cached LoadTemplate is a map lookup (<= 0.5 us, no allocation);
// parsing and building a 31-object template with a component on every object stays <= 1 ms, so
// a cold start that loads a hundred templates spends well under 0.1 s on them.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/Resources.h"
#include "support/CountingAllocator.h"

namespace {

// Measures loading one JSON template of 31 objects, once from the cache and once from disk.
// ContentDir writes the generated template into a temporary folder, registers Segment and points
// the process-wide Resources at that folder, so each benchmark constructs one before its first
// load. The cached run loads once up front and then times repeats, while the cold run empties the
// cache after every load.
class Segment : public hex::Component {
    HEX_COMPONENT(Segment)
  public:
    // These names must match the JSON keys written by WideTemplate.
    void Fields(hex::FieldVisitor& v) override {
        v("speed", speed);
        v("level", level);
        v("offset", offset);
        v("tint", tint);
        v("next", next);
    }
    float speed = 0.0f;
    int level = 0;
    glm::vec3 offset{0.0f};
    hex::Color tint;
    hex::Ref<hex::Transform> next;
};

// A root with 30 children, each with a Segment pointing at its neighbour.
std::string WideTemplate() {
    std::string children;
    for (int i = 0; i < 30; ++i) {
        // The comma goes before each child but the first, keeping the array valid. The link wraps
        // round: child 28 names S29, and child 29 names S0 because (29 + 1) % 30 is 0.
        children += fmt::format(
            R"({}{{"name": "S{}", "position": [0, 0, {}], "rotation": [0, {}, 0], "components": [{{"type": "Segment",
                "speed": 1.5, "level": {}, "offset": [0, 1, 0], "tint": "#FF8000", "next": "S{}"}}]}})",
            i ? "," : "", i, -i, i * 10, i, (i + 1) % 30);
    }
    return R"({"name": "Wide", "layer": "SnakeBody", "components": [{"type": "Segment", "next": "S0"}],
               "children": [)" +
           children + "]}";
}

class ContentDir {
  public:
    ContentDir() {
        // The random suffix keeps runs from sharing a folder.
        path_ = std::filesystem::temp_directory_path() /
                ("hexsnake-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path_ / "Prefab");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a load reads it.
        std::ofstream(path_ / "Prefab/Wide.json") << WideTemplate();
        hex::ComponentRegistry::Register<Segment>();
        hex::Resources::SetContentRoot(path_);
    }
    ~ContentDir() {
        hex::Resources::ClearCache();
        // With an error code, remove_all reports a failure here instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

  private:
    std::filesystem::path path_;
};

void BM_LoadTemplateCached(benchmark::State& state) {
    ContentDir content;
    if (!hex::Resources::LoadTemplate("Prefab/Wide")) state.SkipWithError("template did not load");
    // Taken after the first load, so parsing and building are not counted.
    const std::uint64_t before = hexbench::AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(hex::Resources::LoadTemplate("Prefab/Wide"));
    state.counters["allocs_per_load"] = benchmark::Counter(
        static_cast<double>(hexbench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LoadTemplateCached);

void BM_LoadTemplateCold(benchmark::State& state) {
    ContentDir content;
    for (auto _ : state) {
        const hex::GameObject* wide = hex::Resources::LoadTemplate("Prefab/Wide");
        if (!wide) state.SkipWithError("template did not load");
        state.PauseTiming();
        // Without this, later iterations would measure the cached lookup; the pause keeps the
        // clearing out of the time.
        hex::Resources::ClearCache();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadTemplateCold)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
