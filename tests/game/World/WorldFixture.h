#pragma once
// A live world with physics for the spawner and the interactive objects: templates built in a
// storage scene (they never wake, like loaded content), a spawner over them, a stand-in for the
// scene manager that records what the objects report and pools what they give back, and a
// snake head to touch things with.
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/World/BrokenProxy.h"
#include "game/World/DestorySelfProxy.h"
#include "game/World/GoldObjProxy.h"
#include "game/World/IInteractiveWorld.h"
#include "game/World/InteractiveObjProxy.h"
#include "game/World/RandomCreatMgr.h"
#include "game/World/SingleCreatProxy.h"
#include "support/EngineFixture.h"

namespace hextest {

// Records every call the interactive objects make and hands recycled objects to the spawner.
class RecordingWorld final : public hexgame::IInteractiveWorld {
  public:
    struct Money {
        glm::vec3 position;
        std::int32_t money;
    };

    void SeveringRelationship(std::int32_t id, bool isGetMoney) override {
        severed.emplace_back(id, isGetMoney);
    }
    void RecycleScenery(hex::GameObject& obj) override {
        recycled.push_back(obj.GetInstanceID());
        if (spawner != nullptr) spawner->Recycle(&obj);
    }
    float AddGold() const override { return addGold; }
    void showMoney(const glm::vec3& position, std::int32_t money) override {
        shown.push_back({position, money});
    }

    std::vector<std::pair<std::int32_t, bool>> severed;
    std::vector<std::int32_t> recycled;
    std::vector<Money> shown;
    float addGold = 0.0f;
    hexgame::RandomCreatMgr* spawner = nullptr;
};

class WorldFixture : public EngineFixture {
  protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        hex::Random::Seed(20240611);
        loop.AddSystem(physics);
        hexgame::InteractiveObjProxy::SetWorld(&world);
    }
    void TearDown() override { hexgame::InteractiveObjProxy::SetWorld(nullptr); }

    // Physics-sized frames: one fixed step each.
    void Steps(int count) { RunFrames(count, kStep); }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

    // A template root in the storage scene.
    hex::GameObject* Template(std::string_view name) { return storage.CreateObject(name); }
    hex::GameObject* Child(hex::GameObject& parent, std::string_view name,
                           const glm::vec3& localPosition = {}) {
        hex::GameObject* child = storage.CreateObject(name, &parent.transform());
        child->transform().SetLocalPosition(localPosition);
        return child;
    }

    // The spawner over the given scenery templates, wired to the recording world.
    hexgame::RandomCreatMgr& Spawner(const std::vector<const hex::GameObject*>& scenery,
                                     const std::vector<const hex::GameObject*>& ground = {}) {
        spawner = std::make_unique<hexgame::RandomCreatMgr>(scenery, ground);
        world.spawner = spawner.get();
        return *spawner;
    }

    // A static floor whose top is at y = 0.
    hex::GameObject* Ground() {
        hex::GameObject* ground = hex::GameObject::Create("ground");
        ground->SetLayer("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<hex::BoxCollider>()->SetSize({200, 1, 200});
        return ground;
    }

    // A trigger sphere on the given layer, parked far from everything.
    hex::GameObject* Toucher(std::string_view layer = "SnakeHead") {
        hex::GameObject* toucher = hex::GameObject::Create(std::string(layer) + "Toucher");
        toucher->SetLayer(layer);
        toucher->transform().SetPosition(kParked);
        auto* sphere = toucher->AddComponent<hex::SphereCollider>();
        sphere->SetRadius(0.5f);
        sphere->SetIsTrigger(true);
        return toucher;
    }
    // Moves the toucher onto the point and runs the step that reports the contact.
    void Touch(hex::GameObject& toucher, const glm::vec3& at) {
        toucher.transform().SetPosition(at);
        Steps(1);
    }
    void Park(hex::GameObject& toucher) {
        toucher.transform().SetPosition(kParked);
        Steps(1);
    }

    // Scenery templates as content builds them (see content/Prefab/share): a contact trigger on
    // the root, a spawn proxy, the interactive component and its children.
    hex::GameObject* CoinTemplate(std::string_view name = "GoldCoin") {
        hex::GameObject* coin = SceneryRoot(name);
        Child(*coin, "SM_UI_Coin_01", {0, 0.5f, 0});
        Child(*coin, "Coin");
        Child(*coin, "VipCircle");
        coin->AddComponent<hexgame::GoldObjProxy>();
        return coin;
    }
    // Four fragments in a 2 x 2 stack; the last one has no body or collider yet (added when it
    // breaks).
    hex::GameObject* BreakableTemplate(std::string_view name = "Crate") {
        hex::GameObject* crate = SceneryRoot(name);
        hex::GameObject* model = Child(*crate, "model", {0, 0.5f, 0});
        hex::GameObject* pieces = Child(*crate, "pieces");
        for (int i = 0; i < 4; ++i) {
            hex::GameObject* piece = Child(*pieces, "piece_" + std::to_string(i),
                                           {i % 2 ? 0.26f : -0.26f, i < 2 ? 0.25f : 0.76f, 0.0f});
            piece->transform().SetLocalEulerAngles({0.0f, 10.0f * static_cast<float>(i), 0.0f});
            if (i == 3) continue;
            piece->AddComponent<hex::BoxCollider>()->SetSize(glm::vec3(0.5f));
            piece->GetComponent<hex::BoxCollider>()->SetEnabled(false);
            piece->AddComponent<hex::Rigidbody>()->SetIsKinematic(true);
        }
        auto* proxy = crate->AddComponent<hexgame::BrokenProxy>();
        proxy->OriObj = &model->transform();
        proxy->piecesPartent = &pieces->transform();
        return crate;
    }
    hex::GameObject* KnockAwayTemplate(std::string_view name = "Barrel") {
        hex::GameObject* barrel = SceneryRoot(name);
        barrel->AddComponent<hexgame::DestorySelfProxy>();
        return barrel;
    }
    hex::GameObject* SceneryRoot(std::string_view name) {
        hex::GameObject* root = Template(name);
        root->SetLayer("Object");
        auto* box = root->AddComponent<hex::BoxCollider>();
        box->SetCenter({0, 0.5f, 0});
        box->SetIsTrigger(true);
        root->AddComponent<hexgame::SingleCreatProxy>();
        return root;
    }

    static constexpr glm::vec3 kParked{500.0f, 0.0f, 500.0f};

    hex::Scene storage{hex::Scene::Kind::Storage};
    hex::PhysicsWorld physics;
    RecordingWorld world;
    std::unique_ptr<hexgame::RandomCreatMgr> spawner;
};

}  // namespace hextest
