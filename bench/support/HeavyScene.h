#pragma once
// The heavy scene of the whole-frame benchmarks: the game started as the executable starts it, at
// level index 9, the battle running under a finger that steers the snake in wide circles (so the
// terrain streams), 40 segments, the enemy cap reached, 30 projectiles in flight and the level's
// strikes falling (one in flight at a time, a new one every 2.1 s), the battle HUD open. The level never ends (kills are taken back) and the scene
// keeps its size: Restock() puts back segments, hit points, enemies and projectiles the battle
// took; call it outside the measured stretch. HeavyShape changes the counts for the scaling
// curves: the enemy count replaces the level's cap, and the scenery is that many objects from the
// scene's own templates spread over the ground the snake circles (streamed like the rest).
#include <cmath>
#include <memory>
#include <string>

#include "app/Finger.h"
#include "app/GameHost.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiScreen.h"
#include "game/Battle/BattleMgr.h"
#include "game/Enemies/Bullet.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/RandomLaunchMgr.h"
#include "game/Framework/GameState.h"
#include "game/Framework/GameStateMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/RefEnemy.h"
#include "game/Snake/PlayerMgr.h"
#include "game/World/SceneMgr.h"
#include "support/BenchDir.h"
#include "support/GameBench.h"

namespace hexbench {

struct HeavyShape {
    int segments = 40;
    // Negative: the level's own cap.
    int enemies = -1;
    // Extra standing scenery placed at the start; the streamed scenery comes on top.
    int scenery = 600;
};

class HeavyGame {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kLevelIndex = 9;
    static constexpr int kProjectiles = 30;
    // One lap of the steering finger: at the snake's speed a circle some thirty units across.
    static constexpr float kSecondsPerLap = 20.0f;
    static constexpr int kWarmUpFrames = static_cast<int>(6.0f * kSecondsPerLap / kFrame);

    explicit HeavyGame(const HeavyShape& shape = {}) : shape_(shape) {
        store_.Open(dir_.Path().string());
        PrepareGame(store_);
        hexgame::LocalSave::SetInt(hexgame::BattleMgr::GAMELEVEL, kLevelIndex);
        std::string error;
        if (!game_.Start(error)) return;
        for (int i = 0; i < 900 && !AtStartScreen(); ++i)
            game_.Frame(kFrame);
        if (!AtStartScreen()) return;
        finger_.Down(Centre());
        Steer();
        game_.Frame(kFrame);
        ShapeEnemies();
        PlaceScenery();
        Restock();
        // Six laps of play: every cell of the circle has been visited, and pools, lists and the
        // streamed terrain have grown to their working size (two laps left a few pools short).
        for (int i = 0; i < kWarmUpFrames; ++i) {
            Frame();
            if (i % 60 == 0) Restock();
        }
        ready_ = hexgame::PlayerMgr::Instance().SnakeHead() != nullptr;
    }
    ~HeavyGame() { FinishGame(); }
    HeavyGame(const HeavyGame&) = delete;
    HeavyGame& operator=(const HeavyGame&) = delete;

    bool ready() const { return ready_; }
    hexapp::GameHost& game() { return game_; }

    // One frame of play: the finger moves on round its circle, then the game's frame.
    void Frame() {
        Steer();
        const std::size_t inFlight = hexgame::RandomLaunchMgr::Instance().Launchings.size();
        game_.Frame(kFrame);
        // One strike falls at a time (every two seconds at this level): count the launches.
        if (hexgame::RandomLaunchMgr::Instance().Launchings.size() > inFlight) ++strikesLaunched_;
    }
    long strikesLaunched() const { return strikesLaunched_; }

    // Puts the scene back to its heavy size. Allocates; keep it out of measured stretches.
    void Restock() {
        hexgame::BattleMgr& battle = hexgame::BattleMgr::Instance();
        if (battle.HasKill >= battle.NeedKill() - 1) battle.HasKill = 0;
        hexgame::PlayerMgr& snake = hexgame::PlayerMgr::Instance();
        if (!snake.SnakeHead()) return;
        if (static_cast<int>(snake.Exorcisms.size()) < shape_.segments) GrowSegments(snake, shape_.segments);
        snake.HP = snake.MaxHP();
        hexgame::EnemyMgr& enemies = hexgame::EnemyMgr::Instance();
        const glm::vec3 head = snake.SnakeHead()->position();
        for (int i = static_cast<int>(enemies.Enemys.size()); i < enemies.MaxEnemyCount(); ++i)
            enemies.CreatEnemyInpos(head + 14.0f * Around(i),
                                    hex::Euler(0.0f, static_cast<float>(i * 37), 0.0f));
        for (int i = static_cast<int>(enemies.bullets.size()); i < kProjectiles; ++i) {
            hex::GameObject* arrow = hexgame::ObjectPool::Instance().Get("Arrow");
            if (!arrow) break;
            arrow->transform().SetPosition(head + 12.0f * Around(i) + glm::vec3(0.0f, 1.0f, 0.0f));
            enemies.bullets.push_back(std::make_unique<hexgame::Bullet>(arrow, head));
        }
    }

    const HeavyShape& shape() const { return shape_; }

  private:
    // The spawner keeps the level's enemy count; a table copy with that count fixes it.
    void ShapeEnemies() {
        hexgame::EnemyMgr& enemies = hexgame::EnemyMgr::Instance();
        if (shape_.enemies < 0 || !enemies.refEnemy) return;
        enemyTable_ = *enemies.refEnemy;
        enemyTable_.BaseNum = shape_.enemies;
        enemyTable_.LvUpNum = 0;
        enemies.refEnemy = &enemyTable_;
    }
    // Scenery of the scene's own templates on a grid over the disc the snake circles.
    void PlaceScenery() {
        hexgame::SceneMgr& world = hexgame::SceneMgr::Instance();
        const auto& templates = world.PrefabInScene;
        const hex::Transform* head = hexgame::PlayerMgr::Instance().SnakeHead();
        if (templates.empty() || !head) return;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(shape_.scenery))));
        const float spacing = 64.0f / static_cast<float>(side > 0 ? side : 1);
        const glm::vec3 corner = head->position() - glm::vec3(32.0f, 0.0f, 32.0f);
        for (int i = 0; i < shape_.scenery; ++i) {
            hex::GameObject* object =
                hex::Instantiate(*templates[static_cast<std::size_t>(i) % templates.size()]);
            const glm::vec3 at = corner + glm::vec3(static_cast<float>(i % side) * spacing, 0.0f,
                                                    static_cast<float>(i / side) * spacing);
            object->transform().SetPositionAndRotation(
                at, hex::Euler(0.0f, static_cast<float>(i * 47 % 360), 0.0f));
            world.ObjInScene.Add(*object);
        }
    }
    static void GrowSegments(hexgame::PlayerMgr& snake, int count) {
        if (count == 40) {
            GrowFortySegments(snake);
            return;
        }
        for (const auto& torso : snake.Exorcisms)
            torso->Dispose();
        snake.Exorcisms.clear();
        // Level 9 segments never merge, so the body keeps the asked length.
        for (int i = 0; i < count; ++i)
            snake.ExtendExorcisms(9);
    }
    static bool AtStartScreen() {
        return hexgame::GameStateMgr::Instance().CurState() == hexgame::GameState::Main;
    }
    static glm::vec3 Around(int i) {
        const float angle = static_cast<float>(i) * 0.6f;
        return {std::sin(angle), 0.0f, std::cos(angle)};
    }
    static glm::vec2 Centre() {
        return {static_cast<float>(hex::UiScreen::width()) * 0.5f,
                static_cast<float>(hex::UiScreen::height()) * 0.7f};
    }
    void Steer() {
        const float angle = static_cast<float>(step_++) * kFrame * 6.2831853f / kSecondsPerLap;
        const float reach = static_cast<float>(hex::UiScreen::width()) * 0.12f;
        finger_.Move(Centre() + reach * glm::vec2(std::cos(angle), std::sin(angle)));
    }

    HeavyShape shape_;
    hexgame::RefEnemy enemyTable_;
    BenchDir dir_;
    hex::KeyValueStore store_;
    hexapp::GameHost game_;
    hexapp::Finger finger_{game_};
    long step_ = 0;
    long strikesLaunched_ = 0;
    bool ready_ = false;
};

}  // namespace hexbench
