#pragma once
// A live world with physics and the shipped content for projectiles and strikes: the framework
// pool, an enemy record (BaseDamage 10, LvUpDamege 5), a recorder of BeAttack, and a per-frame
// hook that stands in for the battle's frame tick.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "game/Battle/BattleMgr.h"
#include "game/Enemies/ProjectileComponents.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/RefEnemy.h"
#include "game/Framework/Send.h"
#include "game/GameComponents.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace hextest {

// Runs a function in the Update phase of every frame.
class FrameHook final : public hex::Component {
    HEX_COMPONENT(FrameHook)

  public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class ProjectileFixture : public EngineFixture {
  protected:
    struct Hit {
        hex::Transform* part;
        int damage;
    };

    void SetUp() override {
        loop.AddSystem(physics);
        hex::Resources::ClearCache();
        hex::Resources::SetContentRoot(SourceDir() / "content");
        hex::RegisterEngineComponents();
        hexgame::RegisterGameComponents();
        hexgame::RegisterProjectileComponents();
        hexgame::ObjectPool::Instance() = hexgame::ObjectPool();
        hexgame::ObjectPool::Instance().Init();
        hexgame::BattleMgr::Instance().GameLVIndex = 0;
        auto record = std::make_unique<hexgame::RefEnemy>();
        record->UniqueID = 1;
        record->BaseDamage = 10;
        record->LvUpDamege = 5;
        hexgame::RefEnemy::cacheMap.Clear();
        hexgame::RefEnemy::cacheMap.Put(1, std::move(record));
        hexgame::Send::On(*this, &ProjectileFixture::OnBeAttack);
        hook = hex::GameObject::Create("frame hook")->AddComponent<FrameHook>();
    }
    void TearDown() override {
        hexgame::Send::Off(*this, &ProjectileFixture::OnBeAttack);
        hexgame::RefEnemy::cacheMap.Clear();
        hexgame::BattleMgr::Instance().GameLVIndex = 0;
        hex::Resources::ClearCache();
        hex::Resources::SetContentRoot("content");
    }

    void OnBeAttack(const hexgame::msg::BeAttack& attack) {
        hits.push_back({attack.hit.Get(), attack.damage});
    }

    // A box on the layer, centred at position: a snake part, the ground, scenery, an enemy.
    static hex::GameObject* Part(std::string_view layer, const glm::vec3& position,
                                 const glm::vec3& size = glm::vec3(1.0f)) {
        hex::GameObject* part = hex::GameObject::Create(std::string(layer));
        part->SetLayer(layer);
        part->transform().SetPosition(position);
        part->AddComponent<hex::BoxCollider>()->SetSize(size);
        return part;
    }

    hex::PhysicsWorld physics;
    std::vector<Hit> hits;
    FrameHook* hook = nullptr;
};

}  // namespace hextest
