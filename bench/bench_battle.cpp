// Saving a full run (BattleMgr::SaveGameData, one store transaction): a snake of 40 segments on
// a path of 1,500 nodes, a world of 600 standing scenery objects, 600 put-away records and 400
// lattice cells, with gold, score and cards, into the device store on disk (SQLite in WAL mode,
// in a fresh temporary folder). Budget: <= 5 ms median per save. Then the game's start-up on that
// stored run, to the paused resumed battle, headless: budget <= 150 ms (start_up_ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/routine/RoutineHost.h"
#include "engine/store/KeyValueStore.h"
#include "game/Battle/BattleMgr.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Battle/ScoreMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/RefDataMgr.h"
#include "game/GameComponents.h"
#include "game/Snake/PlayerMgr.h"
#include "game/World/Battlefield.h"
#include "game/World/SceneMgr.h"
#include "support/BenchDir.h"
#include "support/GameBench.h"

namespace {

constexpr int kSegments = 40;
constexpr int kPathNodes = 1500;
constexpr std::size_t kStanding = 600;
constexpr int kRecords = 600;
constexpr int kCellsPerSide = 20;  // 400 cells

void LengthenPath(hexgame::PlayerMgr& snake) {
    while (snake.inputs.Count() < kPathNodes)
        snake.inputs.AddLast(snake.inputs.Last()->value + glm::vec3(0.0f, 0.0f, -0.08f));
}

// Scenery up to kStanding registered objects, records spread over the cells of a 20 x 20 patch.
void FillWorld(hexgame::SceneMgr& world) {
    const auto& templates = world.PrefabInScene;
    for (std::size_t i = 0; world.ObjInScene.size() < kStanding && !templates.empty(); ++i) {
        hex::GameObject* object = hex::Instantiate(*templates[i % templates.size()]);
        object->transform().SetPositionAndRotation(
            glm::vec3(static_cast<float>(i % 30) * 3.0f, 0.0f, static_cast<float>(i / 30) * 3.0f),
            hex::Euler(0.0f, static_cast<float>(i % 360), 0.0f));
        world.ObjInScene.Add(*object);
    }
    hexgame::Battlefield& field = hexgame::Battlefield::Instance();
    for (int x = 0; x < kCellsPerSide; ++x) {
        for (int z = 0; z < kCellsPerSide; ++z)
            field.GetByIndex(x + 40, z + 40);
    }
    for (int i = 0; i < kRecords; ++i) {
        hexgame::Lattice* cell =
            field.GetByIndex(40 + i % kCellsPerSide, 40 + (i / kCellsPerSide) % kCellsPerSide);
        world.HiddenObjcets.GetOrAdd(cell).push_back(
            {"Tree_Round(Clone)", glm::vec3(240.0f + i, 0.0f, 280.0f + i), hex::Euler(0.0f, 17.0f, 0.0f)});
    }
}

std::filesystem::path savedRunDir;

// The whole game started headless on that stored run, to the paused resumed battle (its first
// frame runs the start-up), as a separate process: counted as start_up_ms.
void TimeStartUpWithTheStoredRun(benchmark::State& state) {
    const std::filesystem::path game =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "hexsnake";
    const std::string command = game.string() + " --headless --frames 1 --data-dir " + savedRunDir.string() +
                                " --content " + hexbench::ContentRoot().string() + " >/dev/null 2>&1";
    constexpr int kRuns = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the game did not start on the stored run");
            return;
        }
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["start_up_ms"] = elapsed.count() / kRuns;
}

void BM_SaveFullRun(benchmark::State& state) {
    hexbench::BenchDir dir;
    hex::KeyValueStore store;
    if (dir.Path().empty() || !store.Open(dir.Path())) {
        state.SkipWithError("the store could not be opened on disk");
        return;
    }
    hexbench::PrepareGame(store);

    hexbench::GameWorld game;
    hexgame::BattleMgr& battle = hexgame::BattleMgr::Instance();
    battle.Init();
    hexgame::CurrencyMgr::Instance().Init();
    hexgame::ScoreMgr::Instance().Init();
    hexgame::CardMgr::Instance().Init();
    hexgame::CurrencyMgr::Instance().SetGold(4321);
    hexgame::ScoreMgr::Instance().SetScore(87);

    hexgame::PlayerMgr& snake = hexgame::PlayerMgr::Instance();
    hexbench::GrowFortySegments(snake);
    LengthenPath(snake);
    hexgame::SceneMgr& world = hexgame::SceneMgr::Instance();
    FillWorld(world);
    if (snake.Exorcisms.size() != kSegments || snake.inputs.Count() != kPathNodes ||
        world.ObjInScene.size() != kStanding) {
        state.SkipWithError("the run did not reach its size");
        return;
    }

    for (auto _ : state) {
        battle.SaveGameData();
        benchmark::ClobberMemory();
    }
    if (state.thread_index() == 0) savedRunDir = dir.Path();
    TimeStartUpWithTheStoredRun(state);

    state.counters["segments"] = static_cast<double>(snake.Exorcisms.size());
    state.counters["path_nodes"] = static_cast<double>(snake.inputs.Count());
    state.counters["standing"] = static_cast<double>(world.ObjInScene.size());
    state.counters["records"] = kRecords;
    state.counters["cells"] = static_cast<double>(hexgame::Battlefield::Instance().GetAllIndex().size());
    hexbench::FinishGame();
}
BENCHMARK(BM_SaveFullRun)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
