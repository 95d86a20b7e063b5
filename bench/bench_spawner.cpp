// The spawner on the shipped content (Scene_1 and the shared scenery, the ground cover).
//
// BM_SceneryDrawFromPool: one weighted draw of a standing object from a warm pool, placed, then
// given back, as re-shown and put-away scenery goes. Budget: <= 2 us and two allocations per draw
// and return (the returned list, the pool's idle-index entry), so 18 ring cells stay far inside
// RandomTerrain's 300 us.
// BM_GrassBunchFreshCopies: a grass bunch as a newly generated cell makes it, its copies cloned
// from the placed tuft; the copies are destroyed again so the scene stays the same size. This is
// the price of a new object (clone and wake), for reference.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/routine/RoutineHost.h"
#include "game/World/RandomCreatMgr.h"
#include "game/World/SingleCreatProxy.h"
#include "game/World/WorldComponents.h"
#include "support/CountingAllocator.h"

namespace {

std::filesystem::path ContentRoot() {
    if (const char* source = std::getenv("HEX_SOURCE_DIR")) return std::filesystem::path(source) / "content";
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

class SpawnerWorld {
  public:
    SpawnerWorld() {
        hex::Log::SetConsole(false);
        hex::Resources::SetContentRoot(ContentRoot());
        hex::RegisterEngineComponents();
        hexgame::RegisterWorldComponents();
        hex::Random::Seed(7);
    }
    hex::Scene scene;
    hex::RoutineHost routines;
    hex::FrameLoop loop{scene, routines};
};

// The templates of Scene_1 and the shared folder that stand as one object.
std::vector<const hex::GameObject*> StandingScenery() {
    std::vector<const hex::GameObject*> standing;
    for (const char* folder : {"Prefab/share/Scene_1", "Prefab/share"}) {
        for (const hex::GameObject* archetype : hex::Resources::LoadAllTemplates(folder)) {
            if (archetype->GetComponent<hexgame::SingleCreatProxy>() != nullptr)
                standing.push_back(archetype);
        }
    }
    return standing;
}

void BM_SceneryDrawFromPool(benchmark::State& state) {
    SpawnerWorld world;
    hexgame::RandomCreatMgr mgr(StandingScenery(), {});
    const glm::quat turn = hex::Euler(0.0f, 40.0f, 0.0f);
    for (int i = 0; i < 100; ++i) {  // one idle object of every template, at least
        for (hex::GameObject* object : mgr.RandomObj({}, turn))
            mgr.Recycle(object);
    }
    const std::uint64_t before = hexbench::AllocationCount();
    float x = 0.0f;
    for (auto _ : state) {
        std::vector<hex::GameObject*> drawn = mgr.RandomObj({x, 0.0f, 0.0f}, turn);
        for (hex::GameObject* object : drawn)
            mgr.Recycle(object);
        x += 1.0f;
    }
    state.counters["allocs_per_draw"] = benchmark::Counter(
        static_cast<double>(hexbench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SceneryDrawFromPool);

void BM_GrassBunchFreshCopies(benchmark::State& state) {
    SpawnerWorld world;
    hexgame::RandomCreatMgr mgr({}, {hex::Resources::LoadTemplate("Prefab/groundShare/Grass")});
    const glm::quat turn = hex::Euler(0.0f, 40.0f, 0.0f);
    std::size_t objects = 0;
    for (auto _ : state) {
        std::vector<hex::GameObject*> bunch = mgr.RandomGroundObj({}, turn);
        objects += bunch.size();
        mgr.Recycle(bunch.back());
        bunch.pop_back();
        for (hex::GameObject* copy : bunch)
            world.scene.DestroyImmediate(copy);
        world.scene.RunPendingStarts();  // what the next frame does first
    }
    state.counters["objects_per_bunch"] =
        benchmark::Counter(static_cast<double>(objects) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GrassBunchFreshCopies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
