// Terrain streaming: one cell change (SceneMgr::RandomTerrain through the bus), with the shipped
// Scene_1 scenery and a real snake under the ground.
//
//   DenseWalk  a dense world (about 600 objects standing at every moment) walked back and forth
//              along a band of saved scenery: every change puts away what falls behind and
//              re-shows the ring ahead from its records. Budget: 300 us per change.
//   FreshWalk  the ordinary case: a straight walk into cells never seen, each ring generated
//              (half scenery, a quarter ground cover), what falls behind pooled and reused.
//
// Each timed step also runs what the next frame does first for the objects the change woke or
// created (their Start), as the frame loop would; without it the start queue of a loop that
// never runs would grow without end.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/routine/RoutineHost.h"
#include "engine/store/KeyValueStore.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/RefSnake.h"
#include "game/Framework/Send.h"
#include "game/GameComponents.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Wiring.h"
#include "game/World/Battlefield.h"
#include "game/World/SceneComponents.h"
#include "game/World/SceneMgr.h"
#include "game/World/WorldComponents.h"

namespace {

using hexgame::Battlefield;
using hexgame::Lattice;
using hexgame::SceneMgr;

std::filesystem::path ContentRoot() {
    if (const char* source = std::getenv("HEX_SOURCE_DIR")) return std::filesystem::path(source) / "content";
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

// The battle manager's start-up, reduced to what the world needs: store, pool, snake, scene.
class SceneWorld {
  public:
    SceneWorld() {
        hex::Log::SetConsole(false);
        hex::Resources::SetContentRoot(ContentRoot());
        hex::RegisterEngineComponents();
        hexgame::RegisterGameComponents();
        hexgame::RegisterWorldComponents();
        hexgame::RegisterSceneComponents();
        store.OpenInMemory();
        hexgame::LocalSave::Bind(store);
        auto record = std::make_unique<hexgame::RefSnake>();
        record->UniqueID = 1;
        record->HeadBaseHP = 100;
        record->HeadLvUpHP = 20;
        record->BodyBaseHP = 6;
        record->BodyLvUpHP = 4;
        hexgame::RefSnake::cacheMap.Put(1, std::move(record));
        hex::Random::Seed(11);
        hexgame::ObjectPool::Instance().Init();
        hexgame::PlayerMgr::Instance().Init();
        SceneMgr::Instance().Init();
        hexgame::Wiring::ConnectOnly<hexgame::PlayerMgr>();
        hexgame::Wiring::ConnectOnly<SceneMgr>();
    }
    ~SceneWorld() {
        hexgame::Wiring::DisconnectOnly<SceneMgr>();
        hexgame::Wiring::DisconnectOnly<hexgame::PlayerMgr>();
        SceneMgr::Instance().Clear();
        hexgame::LocalSave::Unbind();
    }

    void Build() {
        SceneMgr& mgr = SceneMgr::Instance();
        mgr.ClearScene();
        mgr.RefreshRandomCreatMgr(hexgame::SceneType::Scene_1);
        mgr.CreatScene(hexgame::SceneType::Scene_1);
        scene.RunPendingStarts();
        scene.FlushDestroyed();
    }

    hex::Scene scene;
    hex::RoutineHost routines;
    hex::FrameLoop loop{scene, routines};
    hex::KeyValueStore store;
};

void Enter(Lattice* cell) {
    hexgame::Send::Post(hexgame::msg::LatticeChange{cell});
}

// A band of scenery |x| <= 20 along z in [-35, 245], one object per 2.5 square units (jittered
// grid), stored as a saved map with every band cell already generated.
void StoreDenseBand() {
    const char* const names[] = {"Tree_Round", "Rock_Round", "Tree_Cone", "Grass",  "Flowers",
                                 "Stripe",     "GoldCoin",   "Crate",     "Barrel", "Pumpkin"};
    std::vector<std::string> objNames;
    std::vector<float> xs, ys, zs, rotations;
    const float spacing = 1.58f;
    int n = 0;
    for (float z = -35.0f; z <= 245.0f; z += spacing) {
        for (float x = -20.0f; x <= 20.0f; x += spacing, ++n) {
            objNames.emplace_back(names[n % 10]);
            xs.push_back(x + hex::Random::Range(-0.4f, 0.4f));
            ys.push_back(0.0f);
            zs.push_back(z + hex::Random::Range(-0.4f, 0.4f));
            rotations.push_back(static_cast<float>(hex::Random::Range(0, 360)));
        }
    }
    std::vector<std::int32_t> columns, rows;
    for (int c = -4; c <= 4; ++c) {
        for (int r = -7; r <= 37; ++r) {
            columns.push_back(c);
            rows.push_back(r);
        }
    }
    hexgame::LocalSave::SetList(SceneMgr::OBJNAMES, objNames);
    hexgame::LocalSave::SetList(SceneMgr::Positions_X, xs);
    hexgame::LocalSave::SetList(SceneMgr::Positions_Y, ys);
    hexgame::LocalSave::SetList(SceneMgr::Positions_Z, zs);
    hexgame::LocalSave::SetList(SceneMgr::RotateY, rotations);
    hexgame::LocalSave::SetList(SceneMgr::HasInitLatticeXindex, columns);
    hexgame::LocalSave::SetList(SceneMgr::HasInitLatticeZindex, rows);
}

// Cells (0, 0) .. (0, last) and back again, each a neighbour of the one before.
std::vector<Lattice*> BackAndForth(int last) {
    std::vector<Lattice*> walk;
    for (int r = 0; r <= last; ++r)
        walk.push_back(Battlefield::Instance().GetByIndex(0, r));
    for (int r = last - 1; r > 0; --r)
        walk.push_back(Battlefield::Instance().GetByIndex(0, r));
    return walk;
}

void BM_RandomTerrainDenseWalk(benchmark::State& state) {
    SceneWorld world;
    StoreDenseBand();
    world.Build();
    SceneMgr& mgr = SceneMgr::Instance();
    // Ends 20 cells apart: nothing on the walk is ever far enough from the head to be forgotten, so
    // the band keeps its saved scenery lap after lap.
    const std::vector<Lattice*> walk = BackAndForth(20);
    for (Lattice* cell : walk)  // one lap: every cell has been seen and its records filed
        Enter(cell);
    world.scene.RunPendingStarts();

    std::size_t step = 0;
    std::size_t standing = 0;
    for (auto _ : state) {
        Enter(walk[step % walk.size()]);
        world.scene.RunPendingStarts();
        standing += mgr.ObjInScene.size();
        ++step;
    }
    state.counters["standing"] =
        benchmark::Counter(static_cast<double>(standing) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RandomTerrainDenseWalk)->Unit(benchmark::kMicrosecond);

void BM_RandomTerrainFreshWalk(benchmark::State& state) {
    SceneWorld world;
    world.Build();
    SceneMgr& mgr = SceneMgr::Instance();
    int row = 0;
    // Warm the pools: a long run has every template pooled many times over.
    for (; row < 200; ++row)
        Enter(Battlefield::Instance().GetByIndex(0, row));
    world.scene.RunPendingStarts();
    world.scene.FlushDestroyed();

    std::size_t standing = 0;
    for (auto _ : state) {
        Enter(Battlefield::Instance().GetByIndex(0, row++));
        world.scene.RunPendingStarts();
        standing += mgr.ObjInScene.size();
    }
    state.counters["standing"] =
        benchmark::Counter(static_cast<double>(standing) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RandomTerrainFreshWalk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
