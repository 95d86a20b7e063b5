#pragma once
// The battle's managers on the game's content, with only the enemies ticking: a component
// forwards the frame tick to EnemyMgr (and, for single-unit tests, to one unit), so the snake
// stays where it was built and no strikes fall.
#include <functional>

#include "../Battle/BattleFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Enemies/EnemyComponents.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/EnemyUnit.h"
#include "game/Enemies/ProjectileComponents.h"

namespace hexgame::enemytest {

class FrameHook final : public hex::Component {
    HEX_COMPONENT(FrameHook)

  public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class EnemyFixture : public battletest::BattleFixture {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        BattleFixture::SetUp();
        loop.AddSystem(physics);
        RegisterEnemyComponents();
        RegisterProjectileComponents();
        battletest::InitBattleManagers();
        hook = hex::GameObject::Create("Hook")->AddComponent<FrameHook>();
        log.Clear();
    }

    EnemyMgr& enemies() { return EnemyMgr::Instance(); }
    glm::vec3 HeadPosition() { return snake().SnakeHead()->position(); }

    // Enemies act only through the manager's frame tick from now on.
    void TickManager() {
        hook->onUpdate = [] { EnemyMgr::Instance().OnUpdate(); };
    }

    // The enemy just registered by CreatEnemyInpos.
    EnemyUnit& Newest() { return *enemies().Enemys.back().second; }

    // A record of our own so counts do not depend on the shipped table.
    void UseEnemyRecord(int baseNum, int lvUpNum) {
        record.UniqueID = 1;
        record.BaseNum = baseNum;
        record.LvUpNum = lvUpNum;
        enemies().refEnemy = &record;
    }

    hex::PhysicsWorld physics;
    FrameHook* hook = nullptr;
    RefEnemy record;
};

}  // namespace hexgame::enemytest
