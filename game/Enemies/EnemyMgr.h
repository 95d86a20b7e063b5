#pragma once
// The enemies of the battle: spawning on a circle around the snake head, their behaviour,
// recycling when far, eating, and the list of flying projectiles. DestoryEnemy is registered in
// Init, before the battle manager's handler, so the snake grows before the kill is counted.
//
// The registry keeps insertion order (enemies act in the order they came) and is walked by
// position, so an enemy removed during the walk makes the walk step back one place. It holds a
// few dozen entries at most: a flat vector searched linearly is the fastest map at that size.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/Framework/Messages.h"
#include "game/Framework/RefEnemy.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class BaseBullet;
class EnemyUnit;
class PlayerMgr;

class EnemyMgr : public Singleton<EnemyMgr> {
  public:
    static constexpr std::int32_t KillEnemyReWord = 30;
    static constexpr float CreatCycleTime = 2.0f;
    static constexpr float CreatRadius = 15.0f;
    static constexpr float MaxRadius = 20.0f;
    static constexpr float MaxTime = 5.0f;
    // The share of the deficit spawned per pass of the spawn loop: ceil(D / 9) at once.
    static constexpr float kSpawnShare = 0.125f;
    // Draws below or at this make a laser shooter, above it an archer.
    static constexpr float kLaserShare = 0.3f;
    static constexpr float kDegToRad = 0.017453292f;
    // A cap on MaxEnemyCount whatever the table says, so bad data cannot flood the scene.
    static constexpr std::int32_t kMaxEnemyCount = 1000;
    static constexpr const char* kUnknownEnemy = "不存在的敌人";

    using Entry = std::pair<std::int32_t, std::unique_ptr<EnemyUnit>>;

    EnemyMgr();
    ~EnemyMgr();
    EnemyMgr(EnemyMgr&&) noexcept;
    EnemyMgr& operator=(EnemyMgr&&) noexcept;

    PlayerMgr* playerMgr = nullptr;
    // Enemy object instance id -> its behaviour, in insertion order.
    std::vector<Entry> Enemys;
    std::vector<std::unique_ptr<BaseBullet>> bullets;
    const RefEnemy* refEnemy = nullptr;
    // The spawn timer.
    float time = 0.0f;

    // BaseNum + LvUpNum x the level index; 0 without an enemy record.
    std::int32_t MaxEnemyCount() const;

    // Takes the enemy record and the snake. Runs twice at start-up.
    void Init();

    // The battle's frame tick: projectiles, spawning, recycling, then every enemy's behaviour.
    void OnUpdate();
    void CreatUpdate();
    void RandomCreatEnemy();
    void RecycleEnemy();
    // One enemy (70 % archers, 30 % laser shooters) at pos facing rot, registered under its
    // object's id.
    void CreatEnemyInpos(const glm::vec3& pos, const glm::quat& rot);
    // Every enemy and projectile back to the pool.
    void Refresh();
    // Handler of DestoryEnemy: a segment, the gold, the shatter effect, and
    // the enemy back to the pool. An unknown id raises std::runtime_error("不存在的敌人") and
    // changes nothing.
    void DestoryEnemy(const msg::DestoryEnemy& kill);

    // Gold paid for a kill with the card bonus: nearest((addGold + 1) x 30), ties to even.
    static std::int32_t KillMoney(float addGold);
    // The enemy registered under id; null when there is none.
    EnemyUnit* FindEnemy(std::int32_t id) const;

  private:
    std::size_t IndexOf(std::int32_t id) const;
    // The missing count times the share spawned per pass of the spawn loop.
    float DeficitShare(std::int32_t maxCount) const;
    void EnemysUpdate();
    static void PlayFracture(const glm::vec3& position);
};

}  // namespace hexgame
