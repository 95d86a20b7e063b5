#pragma once
// A live world for terrain streaming: the small templates of SceneMgrFixtures as content (a
// snake, scenery Tree and Rock, ground cover Moss, a never-drawn Slab whose mesh measures
// 1 x 2 x 3, start layouts and grounds), an in-memory store, fresh singletons, and a ticker that
// runs the snake in every physics step so it posts LatticeChange as in play. The snake, once
// started, stands fresh at (0, 0, -5), in cell (0, -1).
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "engine/visual/Materials.h"
#include "engine/visual/Mesh.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/RefSnake.h"
#include "game/Framework/Send.h"
#include "game/Snake/PlayerInput.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Snake/PlayerViewMgr.h"
#include "game/Snake/SnakeComponents.h"
#include "game/Wiring.h"
#include "game/World/Battlefield.h"
#include "game/World/InteractiveObjProxy.h"
#include "game/World/SceneComponents.h"
#include "game/World/SceneMgr.h"
#include "game/World/WorldComponents.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace hexgame::scenetest {

// Runs the snake in every physics step, as the battle manager does while the battle runs.
class SnakeStepper final : public hex::Component {
    HEX_COMPONENT(SnakeStepper)

  public:
    void FixedUpdate() override { PlayerMgr::Instance().OnFixUpdate(); }
};

// One entry of a saved map.
struct SavedObj {
    std::string name;
    glm::vec3 position{0.0f};
    float rotateY = 0.0f;
};

class SceneMgrFixture : public hextest::EngineFixture {
  protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        hex::RegisterEngineComponents();
        RegisterSnakeComponents();
        RegisterWorldComponents();
        RegisterSceneComponents();
        UseContent(hextest::SourceDir() / "tests/game/World/SceneMgrFixtures");
        store.OpenInMemory();
        LocalSave::Bind(store);
        UseSnakeRecord();
        hex::Random::Seed(20240612);
        ObjectPool::Instance() = ObjectPool();
        ObjectPool::Instance().Init();
        Battlefield::Instance().ClearAllLattice();
        PlayerInput::Instance() = PlayerInput();
        PlayerMgr::Instance() = PlayerMgr();
        PlayerViewMgr::Instance() = PlayerViewMgr();
        CurrencyMgr::Instance() = CurrencyMgr();
        CardMgr::Instance() = CardMgr();
        SceneMgr::Instance() = SceneMgr();
        Wiring::ConnectOnly<PlayerMgr>();
        Wiring::ConnectOnly<SceneMgr>();
    }

    void TearDown() override {
        Wiring::DisconnectOnly<SceneMgr>();
        Wiring::DisconnectOnly<PlayerMgr>();
        SceneMgr::Instance().Clear();
        LocalSave::Unbind();
        UseContent("content");
    }

    static void UseContent(const std::filesystem::path& root) {
        hex::Resources::ClearCache();
        hex::Materials::ClearCache();
        hex::Mesh::ClearCache();
        hex::Resources::SetContentRoot(root);
    }

    static void UseSnakeRecord() {
        auto record = std::make_unique<RefSnake>();
        record->UniqueID = 1;
        record->HeadBaseHP = 100;
        record->HeadLvUpHP = 20;
        record->BodyBaseHP = 6;
        record->BodyLvUpHP = 4;
        RefSnake::cacheMap.Clear();
        RefSnake::cacheMap.Put(1, std::move(record));
    }

    SceneMgr& scene() { return SceneMgr::Instance(); }
    PlayerMgr& snake() { return PlayerMgr::Instance(); }
    Battlefield& field() { return Battlefield::Instance(); }
    hex::Transform& head() { return *snake().SnakeHead(); }

    // The snake, then the world, as the battle manager's start-up builds them.
    void Start(SceneType type = SceneType::Scene_1) {
        snake().Init();
        scene().Init();
        Build(type);
    }
    // One scene build, as on a new level or a restart (without erasing the store).
    void Build(SceneType type = SceneType::Scene_1) {
        scene().ClearScene();
        scene().RefreshRandomCreatMgr(type);
        scene().CreatScene(type);
    }
    // Runs the snake: each frame is one physics step.
    void Steps(int count) { RunFrames(count, kStep); }
    void AddStepper() { hex::GameObject::Create("Stepper")->AddComponent<SnakeStepper>(); }

    static void StoreMap(const std::vector<SavedObj>& objects) {
        std::vector<std::string> names;
        std::vector<float> xs, ys, zs, rotations;
        for (const SavedObj& saved : objects) {
            names.push_back(saved.name);
            xs.push_back(saved.position.x);
            ys.push_back(saved.position.y);
            zs.push_back(saved.position.z);
            rotations.push_back(saved.rotateY);
        }
        LocalSave::SetList(SceneMgr::OBJNAMES, names);
        LocalSave::SetList(SceneMgr::Positions_X, xs);
        LocalSave::SetList(SceneMgr::Positions_Y, ys);
        LocalSave::SetList(SceneMgr::Positions_Z, zs);
        LocalSave::SetList(SceneMgr::RotateY, rotations);
    }
    static void StoreCells(const std::vector<int>& columns, const std::vector<int>& rows) {
        LocalSave::SetList(SceneMgr::HasInitLatticeXindex, columns);
        LocalSave::SetList(SceneMgr::HasInitLatticeZindex, rows);
    }

    Lattice* Cell(int column, int row) { return field().GetByIndex(column, row); }
    // The head has just entered the cell.
    static void Enter(Lattice* cell) { Send::Post(msg::LatticeChange{cell}); }

    // The registered objects in registry order (destroyed ones left out).
    std::vector<hex::GameObject*> Registered() {
        std::vector<hex::GameObject*> objects;
        std::as_const(scene().ObjInScene).ForEach([&](const SceneMgr::Registry::Entry& entry) {
            if (hex::GameObject* object = entry.object.Get()) objects.push_back(object);
        });
        return objects;
    }
    // The registered object standing at the position, or null.
    hex::GameObject* RegisteredAt(const glm::vec3& position) {
        for (hex::GameObject* object : Registered()) {
            if (object->transform().position() == position) return object;
        }
        return nullptr;
    }
    // The records filed under the cell, or null when it has no entry.
    const std::vector<SceneMgr::HiddenObj>* RecordsOf(Lattice* cell) {
        return scene().HiddenObjcets.Find(cell);
    }

    hex::KeyValueStore store;
};

}  // namespace hexgame::scenetest
