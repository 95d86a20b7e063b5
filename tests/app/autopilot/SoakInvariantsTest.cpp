// The soak's invariant checks see each kind of damage: a game in battle passes, and each breakage
// below is reported with what it broke. Each case undoes its damage so the game tears down whole.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "AutopilotFixture.h"
#include "SoakInvariants.h"
#include "engine/core/Scene.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/EnemyUnit.h"
#include "game/Framework/ObjectPool.h"
#include "game/Snake/PlayerMgr.h"
#include "game/World/SceneMgr.h"

namespace hexapp::autopilottest {
namespace {

using Undo = std::function<void()>;

// One row of the table. The repair comes back as a closure, so it can carry the old values that
// the damage overwrote.
struct Breakage {
    const char* name;
    // Damages the running game; returns what repairs it.
    std::function<Undo()> apply;
    // Text that the first recorded failure must contain.
    const char* reported;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const Breakage& breakage, std::ostream* out) {
    *out << breakage.name;
}

hexgame::PlayerMgr& Snake() {
    return hexgame::PlayerMgr::Instance();
}

// Reads the front entry unchecked, so the registry must hold an enemy; the test waits for that
// before it applies a breakage.
hex::GameObject& FirstEnemy() {
    return *hexgame::EnemyMgr::Instance().Enemys.front().second->unit.Get();
}

const Breakage kBreakages[] = {
    {"BodyOutOfOrder",
     [] {
         auto& last = *Snake().Exorcisms.back();
         const int level = last.LV;
         // One above the head is higher than any segment of a sorted body: levels 8, 4, 2 become
         // 8, 4, 9, and the pair 4, 9 is reported. This needs at least two segments.
         last.LV = Snake().Exorcisms.front()->LV + 1;
         return Undo([&last, level] { last.LV = level; });
     },
     "body out of order"},
    {"PathCutAtTheTail",
     [] {
         const glm::vec3 end = Snake().inputs.Last()->value;
         // The tail now stands on the last node itself, while the check looks one node further
         // ahead.
         Snake().inputs.RemoveLast();
         return Undo([end] { Snake().inputs.AddLast(end); });
     },
     "the tail stands at"},
    {"PathOneNodeTooLong",
     [] {
         // The old last node becomes the last but one, so the check expects the tail 0.1 away from
         // where it stands, far beyond the tolerance near the origin.
         Snake().inputs.AddLast(Snake().inputs.Last()->value + glm::vec3(0.0f, 0.0f, -0.1f));
         return Undo([] { Snake().inputs.RemoveLast(); });
     },
     "the tail stands at"},
    {"ObjectIdleTwice",
     [] {
         auto& pool = hexgame::ObjectPool::Instance();
         hex::GameObject* fx = pool.Get("Particle", "FxFly");
         pool.Recycle(fx, true);
         pool.Recycle(fx, true);
         return Undo([] {});  // the extra idle entry is never reached: the game ends with the case
     },
     "is idle twice"},
    {"IdleObjectActive",
     [] {
         auto& pool = hexgame::ObjectPool::Instance();
         // The object is switched on after it went back, so its idle entry stays and only the
         // active flag is wrong.
         hex::GameObject* fx = pool.Recycle(pool.Get("Particle", "FxFly"), true);
         fx->SetActive(true);
         return Undo([fx] { fx->SetActive(false); });
     },
     "is active"},
    {"EnemyIdleWhileRegistered",
     [] {
         hex::GameObject& enemy = FirstEnemy();
         // The registry entry is left in place, so the same id is found in both.
         hexgame::ObjectPool::Instance().Recycle(&enemy, false);
         // Standing again; its stale idle entry is never reached, the game ends with the case.
         return Undo([&enemy] { enemy.SetActive(true); });
     },
     "also idle in the pool"},
    {"EnemyRegisteredUnderAnotherId",
     [] {
         auto& id = hexgame::EnemyMgr::Instance().Enemys.front().first;
         const std::int32_t was = id;
         // Only the key moves; the object keeps its own id, and the two no longer agree. The
         // reference held for the undo needs the container unchanged until then.
         id += 1000000;
         return Undo([&id, was] { id = was; });
     },
     "enemy registry: id"},
    {"SceneryRegisteredButDestroyed",
     [] {
         hex::GameObject* ghost = hex::GameObject::Create("ghost");
         // Read before the object is destroyed, because the undo still needs the id to remove the
         // entry.
         const std::int32_t id = ghost->GetInstanceID();
         hexgame::SceneMgr::Instance().ObjInScene.Add(*ghost);
         hex::Scene::Current().DestroyImmediate(ghost);
         return Undo([id] { hexgame::SceneMgr::Instance().ObjInScene.Remove(id); });
     },
     "names a destroyed object"},
    {"NanDeepInTheScene",
     [] {
         hex::GameObject* parent = hex::GameObject::Create("probe");
         // Placed under a parent so that only the recursion into children can find it. Destroying
         // the parent in the undo is meant to take the child along.
         hex::GameObject* child = hex::GameObject::Create("lost", &parent->transform());
         child->transform().SetLocalPosition(glm::vec3(0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f));
         return Undo([parent] { hex::Scene::Current().DestroyImmediate(parent); });
     },
     "\"lost\" stands at"},
    {"InfinityAtARoot",
     [] {
         hex::GameObject* probe = hex::GameObject::Create("far");
         probe->transform().SetLocalPosition(glm::vec3(std::numeric_limits<float>::infinity(), 0.0f, 0.0f));
         return Undo([probe] { hex::Scene::Current().DestroyImmediate(probe); });
     },
     "\"far\" stands at"},
};

class SoakInvariantsTest : public AutopilotFixture, public ::testing::WithParamInterface<Breakage> {};

TEST_P(SoakInvariantsTest, ReportsTheBreakage) {
    // In battle with a body, enemies about and scenery standing: every check has something to read.
    ASSERT_TRUE(FlyUntil(
        [] {
            return hexgame::BattleMgr::Instance().State() == hexgame::BattleState::Game &&
                   Snake().Exorcisms.size() >= 2 && !hexgame::EnemyMgr::Instance().Enemys.empty() &&
                   !hexgame::SceneMgr::Instance().ObjInScene.empty();
        },
        60 * kMinute / 6));
    // A clean pass first shows that the failures counted later come from the damage and not from
    // the game's own state.
    SoakInvariants healthy;
    healthy.Check(0);
    ASSERT_EQ(healthy.FailureCount(), 0) << healthy.Report();

    SoakInvariants invariants;
    const Undo undo = GetParam().apply();
    invariants.Check(7);
    // Repaired before the assertions, since a failing ASSERT leaves the test body at once and
    // would skip the repair.
    undo();
    ASSERT_GE(invariants.FailureCount(), 1);
    // Looks at the first failure only, so a breakage must not trip an earlier check with some
    // other message.
    EXPECT_EQ(invariants.Failures().front().frame, 7);
    EXPECT_NE(invariants.Failures().front().message.find(GetParam().reported), std::string::npos)
        << invariants.Report();
}

INSTANTIATE_TEST_SUITE_P(Breakages, SoakInvariantsTest, ::testing::ValuesIn(kBreakages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hexapp::autopilottest
