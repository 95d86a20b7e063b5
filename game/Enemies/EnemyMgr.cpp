/*
 * Keeps the enemies as pairs of object id and unit, and drives them and the projectiles from
 * OnUpdate. Spawning flows from the timer in CreatUpdate through RandomCreatEnemy, which picks a
 * place around the snake head, to CreatEnemyInpos, which picks the kind and registers the unit.
 * RecycleEnemy drops enemies that are far off or have lost their object, DestoryEnemy pays for one
 * kill, and Refresh empties both lists. Init must come first: without the enemy record the cap is
 * 0 and nothing spawns.
 */
#include "game/Enemies/EnemyMgr.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "game/Battle/BattleMgr.h"
#include "game/Battle/CounterMath.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Enemies/ArrowEnemy.h"
#include "game/Enemies/BaseBullet.h"
#include "game/Enemies/BattleTextShowMgr.h"
#include "game/Enemies/EnemyUnit.h"
#include "game/Enemies/LaserEnemy.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/Send.h"
#include "game/Snake/PlayerMgr.h"
#include "game/World/FxProxy.h"

namespace hexgame {

namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::string_view kFxFolder = "FX";
constexpr std::string_view kFractureTemplate = "Villain Fracture";
}  // namespace

// Defaulted here because the header only forward-declares EnemyUnit and BaseBullet, and unique_ptr
// cannot delete an incomplete type.
EnemyMgr::EnemyMgr() = default;
EnemyMgr::~EnemyMgr() = default;
EnemyMgr::EnemyMgr(EnemyMgr&&) noexcept = default;
EnemyMgr& EnemyMgr::operator=(EnemyMgr&&) noexcept = default;

// BaseNum 5 and LvUpNum 2 at level index 3 give 11; a negative sum becomes 0, which stops
// spawning.
std::int32_t EnemyMgr::MaxEnemyCount() const {
    if (refEnemy == nullptr) return 0;
    // Table values are trusted as numbers, not as sizes: the product must not overflow.
    const std::int64_t growth = std::int64_t{refEnemy->LvUpNum} * BattleMgr::Instance().GameLVIndex;
    const std::int64_t count = std::int64_t{refEnemy->BaseNum} + growth;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, kMaxEnemyCount));
}

void EnemyMgr::Init() {
    refEnemy = RefEnemy::GetRef();
    playerMgr = &PlayerMgr::Instance();
}

// Recycling comes before the behaviours, so an enemy left too far behind does not act in that
// frame.
void EnemyMgr::OnUpdate() {
    BaseBullet::BulletsUpdate(bullets, MaxTime);
    CreatUpdate();
    RecycleEnemy();
    EnemysUpdate();
}

void EnemyMgr::CreatUpdate() {
    time += hex::Time::deltaTime();
    if (time <= CreatCycleTime) return;
    // Restarting from 0 drops the overshoot, so a very long frame leads to one spawn pass, not
    // several.
    time = 0.0f;
    const std::int32_t maxCount = MaxEnemyCount();
    if (static_cast<std::int64_t>(Enemys.size()) >= maxCount) return;
    // The count grows with each spawn, so a deficit of D spawns ceil(D / 9) at once.
    for (int i = 0; DeficitShare(maxCount) > static_cast<float>(i); ++i) {
        // With 10 missing, 1.25 > 0 spawns one, 1.125 > 1 a second, and 1.0 > 2 ends the pass.
        const std::size_t before = Enemys.size();
        RandomCreatEnemy();
        if (Enemys.size() == before) break;  // no template or no head: already logged
    }
}

float EnemyMgr::DeficitShare(std::int32_t maxCount) const {
    return static_cast<float>(maxCount - static_cast<std::int32_t>(Enemys.size())) * kSpawnShare;
}

void EnemyMgr::RandomCreatEnemy() {
    hex::Transform* head = playerMgr == nullptr ? nullptr : playerMgr->SnakeHead();
    if (head == nullptr) {
        hex::Log::Error("EnemyMgr: no snake head to spawn around");
        return;
    }
    const glm::vec3 h = head->position();
    // Equal bounds make the radius 15, which is inside MaxRadius, so RecycleEnemy does not take a
    // newcomer straight back.
    const float r = hex::Random::Range(CreatRadius, CreatRadius);
    const float theta = hex::Random::Range(0.0f, 360.0f) * kDegToRad;
    const glm::vec3 pos(h.x + r * std::cos(theta), h.y, h.z + r * std::sin(theta));
    const glm::quat rot = hex::Euler(0.0f, static_cast<float>(hex::Random::Range(0, 360)), 0.0f);
    CreatEnemyInpos(pos, rot);
}

void EnemyMgr::CreatEnemyInpos(const glm::vec3& pos, const glm::quat& rot) {
    std::unique_ptr<EnemyUnit> enemy;
    if (hex::Random::Range(0.0f, 1.0f) > kLaserShare) {
        enemy = std::make_unique<ArrowEnemy>(pos, rot);
    } else {
        enemy = std::make_unique<LaserEnemy>(pos, rot);
    }
    // A unit without an object has id 0 and nothing to move, so it is dropped unregistered.
    if (!enemy->HasUnit()) return;
    const std::int32_t id = enemy->Id();
    const std::size_t at = IndexOf(id);
    if (at != kNone) {
        // A reused pooled object can bring an id that is still listed. The new unit takes over
        // that place, keeping ids unique; the old one goes without Refresh, which would send the
        // object now in use back to the pool.
        Enemys[at].second = std::move(enemy);
        return;
    }
    Enemys.emplace_back(id, std::move(enemy));
}

void EnemyMgr::RecycleEnemy() {
    hex::Transform* head = playerMgr == nullptr ? nullptr : playerMgr->SnakeHead();
    if (head == nullptr) return;
    const glm::vec3 headPosition = head->position();
    for (std::size_t i = 0; i < Enemys.size(); ++i) {
        EnemyUnit& enemy = *Enemys[i].second;
        hex::GameObject* object = enemy.unit.Get();
        // An object destroyed behind our back leaves the registry too.
        if (object != nullptr && glm::distance(headPosition, object->transform().position()) <= MaxRadius)
            continue;
        enemy.Refresh();
        Enemys.erase(Enemys.begin() + static_cast<std::ptrdiff_t>(i));
        // The next entry has moved into this place and must be looked at too. At i = 0 the
        // unsigned index wraps, and ++i brings it back to 0.
        --i;
    }
}

void EnemyMgr::EnemysUpdate() {
    // By position: a behaviour never adds or removes enemies, but the length is read each time.
    for (std::size_t i = 0; i < Enemys.size(); ++i)
        Enemys[i].second->Update();
}

void EnemyMgr::Refresh() {
    for (Entry& entry : Enemys)
        entry.second->Refresh();
    Enemys.clear();
    BaseBullet::RecycleAll(bullets);
}

// A bonus of 0.75 gives 1.75 x 30 = 52.5, which rounds to 52.
std::int32_t EnemyMgr::KillMoney(float addGold) {
    return hex::RoundToInt((addGold + 1.0f) * static_cast<float>(KillEnemyReWord));
}

void EnemyMgr::DestoryEnemy(const msg::DestoryEnemy& kill) {
    const std::int32_t id = kill.enemyId;
    const std::size_t at = IndexOf(id);
    if (at == kNone) throw std::runtime_error(kUnknownEnemy);
    // Read before the snake grows and the gold changes: those post messages of their own.
    hex::Ref<hex::GameObject> object = Enemys[at].second->unit;
    const glm::vec3 position =
        object.Get() == nullptr ? glm::vec3(0.0f) : object.Get()->transform().position();
    if (playerMgr != nullptr) playerMgr->ExtendExorcisms(1);
    const std::int32_t money = KillMoney(CardMgr::Instance().AddGold());
    CurrencyMgr& currency = CurrencyMgr::Instance();
    currency.SetGold(SaturatingAdd(currency.Gold(), money));
    BattleTextShowMgr::Instance().showMoney(position, money);
    PlayFracture(position);
    // Asked for again, since the steps above run other managers' code that may have destroyed the
    // object.
    if (hex::GameObject* enemyObject = object.Get()) {
        if (auto* collider = enemyObject->GetComponent<hex::Collider>()) collider->SetEnabled(false);
        ObjectPool::Instance().Recycle(enemyObject, false);
    }
    // The index found at the start may be stale by now: handlers of the messages posted above can
    // change the list.
    const std::size_t still = IndexOf(id);
    if (still != kNone) Enemys.erase(Enemys.begin() + static_cast<std::ptrdiff_t>(still));
}

void EnemyMgr::PlayFracture(const glm::vec3& position) {
    hex::GameObject* effect = ObjectPool::Instance().Get(kFxFolder, kFractureTemplate);
    if (effect == nullptr) return;
    effect->transform().SetPosition(position);
    // Pooled effects keep their components, so the proxy is added on first use only.
    if (effect->GetComponent<FxProxy>() == nullptr) effect->AddComponent<FxProxy>();
}

EnemyUnit* EnemyMgr::FindEnemy(std::int32_t id) const {
    const std::size_t at = IndexOf(id);
    return at == kNone ? nullptr : Enemys[at].second.get();
}

std::size_t EnemyMgr::IndexOf(std::int32_t id) const {
    for (std::size_t i = 0; i < Enemys.size(); ++i) {
        if (Enemys[i].first == id) return i;
    }
    return kNone;
}

}  // namespace hexgame
