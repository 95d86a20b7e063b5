/*
 * Walks the game's singletons and scene tree once per Check and writes down each broken rule as a
 * message instead of stopping the run. The pool pass must come before the two registry passes,
 * because it fills the id sets they look up; the body, path and position passes stand alone.
 * Failures go through Fail, which stamps them with the frame of the current Check, so one instance
 * can gather results over many frames until Report prints them.
 */
#include "SoakInvariants.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/EnemyUnit.h"
#include "game/Framework/ObjectPool.h"
#include "game/Snake/PlayerMgr.h"
#include "game/World/SceneMgr.h"

namespace hexapp::autopilottest {
namespace {

// A single NaN or infinite component is enough to fail the vector.
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Text(const glm::vec3& v) {
    return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

}  // namespace

void SoakInvariants::Check(long frame) {
    frame_ = frame;
    CheckBodyOrder();
    CheckPathEnd();
    CheckPools();  // fills the idle sets the registries are checked against
    CheckSceneryRegistry();
    CheckEnemyRegistry();
    for (const hex::Transform* root : hex::Scene::Current().Roots())
        if (root != nullptr) CheckPositions(*root);
}

// Compares neighbours only, which is enough to prove the whole order. Equal levels pass: 5, 3, 3
// is in order, while 3, 5 reports segment 0 at level 3 and segment 1 at level 5. Starting at 1
// leaves an empty or one-segment body without a comparison.
void SoakInvariants::CheckBodyOrder() {
    const auto& body = hexgame::PlayerMgr::Instance().Exorcisms;
    for (std::size_t i = 1; i < body.size(); ++i)
        if (body[i - 1]->LV < body[i]->LV)
            Fail(fmt::format("body out of order: segment {} is level {}, segment {} level {}", i - 1,
                             body[i - 1]->LV, i, body[i]->LV));
}

void SoakInvariants::CheckPathEnd() {
    const hexgame::PlayerMgr& snake = hexgame::PlayerMgr::Instance();
    const hex::Transform* tail = snake.SnakeTail();
    // Without a tail there is nothing to hold the path against, so any path passes.
    if (tail == nullptr) return;
    const hexgame::PathNode* last = snake.inputs.Last();
    // The comparison below reads the node before the last, so a path of fewer than two nodes is
    // reported here and goes no further.
    if (last == nullptr || last->previous == nullptr) {
        Fail(fmt::format("the path has {} node(s) behind a standing tail", snake.inputs.Count()));
        return;
    }
    const glm::vec3 at = tail->position();
    const glm::vec3 expected = last->previous->value;
    // The slack grows with the distance from the origin, as float rounding does: 0.0001 at the
    // origin, about 0.04 at x 100, z -300.
    const float tolerance = 1e-4f * (1.0f + std::abs(expected.x) + std::abs(expected.z));
    if (std::abs(at.x - expected.x) > tolerance || std::abs(at.y - expected.y) > tolerance ||
        std::abs(at.z - expected.z) > tolerance)
        Fail(fmt::format("the tail stands at {}, the last path node but one at {} ({} nodes)", Text(at),
                         Text(expected), snake.inputs.Count()));
}

void SoakInvariants::CheckPools() {
    // An object idle in the last frame may rightly be in use now, so old ids must not survive into
    // this pass.
    idle_.clear();
    idleScenery_.clear();
    hexgame::ObjectPool::Instance().ForEachIdle(
        [this](const std::string& pool, const hex::Ref<hex::GameObject>& entry) {
            const hex::GameObject* object = entry.Get();
            if (object == nullptr) {
                Fail(fmt::format("pool \"{}\" holds a destroyed object", pool));
                return;
            }
            // A refused insert means that the id was already met, in this pool or in one visited
            // before it.
            if (!idle_.insert(object->GetInstanceID()).second)
                Fail(fmt::format("pool \"{}\": object {} is idle twice", pool, object->GetInstanceID()));
            if (object->activeSelf())
                Fail(fmt::format("pool \"{}\": idle object {} is active", pool, object->GetInstanceID()));
        });
    const auto& spawner = hexgame::SceneMgr::Instance().randomCreatMgr;
    // The scenery set then stays empty, and the registries are checked against the framework pools
    // alone.
    if (spawner == nullptr) return;
    for (const auto& [name, pool] : spawner->ObjPoolDic) {
        for (const hex::Ref<hex::GameObject>& entry : pool.objs) {
            const hex::GameObject* object = entry.Get();
            if (object == nullptr) {
                Fail(fmt::format("scenery pool \"{}\" holds a destroyed object", name));
                continue;
            }
            const std::int32_t id = object->GetInstanceID();
            // The insert stands first so that it runs even for an id the framework pool already
            // holds; the registry pass needs the set complete.
            if (!idleScenery_.insert(id).second || idle_.count(id) != 0)
                Fail(fmt::format("scenery pool \"{}\": object {} is idle twice", name, id));
            if (object->activeSelf())
                Fail(fmt::format("scenery pool \"{}\": idle object {} is active", name, id));
        }
    }
}

void SoakInvariants::CheckSceneryRegistry() {
    hexgame::SceneMgr::Instance().ObjInScene.ForEach([this](const hexgame::SceneMgr::Registry::Entry& entry) {
        const hex::GameObject* object = entry.object.Get();
        // The null test has to lead, since the later branches read the object's id. The chain
        // gives at most one failure per entry.
        if (object == nullptr)
            Fail(fmt::format("scenery registry: id {} names a destroyed object", entry.id));
        else if (object->GetInstanceID() != entry.id)
            Fail(fmt::format("scenery registry: id {} names object {}", entry.id, object->GetInstanceID()));
        else if (idleScenery_.count(entry.id) != 0 || idle_.count(entry.id) != 0)
            Fail(fmt::format("scenery registry: object {} is also idle in a pool", entry.id));
    });
}

void SoakInvariants::CheckEnemyRegistry() {
    registered_.clear();
    for (const auto& [id, enemy] : hexgame::EnemyMgr::Instance().Enemys) {
        if (!registered_.insert(id).second) Fail(fmt::format("enemy registry: id {} twice", id));
        // A null enemy and an enemy whose unit is gone end in the same report.
        const hex::GameObject* object = enemy != nullptr ? enemy->unit.Get() : nullptr;
        if (object == nullptr)
            Fail(fmt::format("enemy registry: id {} names no living object", id));
        else if (object->GetInstanceID() != id)
            Fail(fmt::format("enemy registry: id {} names object {}", id, object->GetInstanceID()));
        else if (idle_.count(id) != 0)
            Fail(fmt::format("enemy registry: enemy {} is also idle in the pool", id));
    }
}

// Goes depth first through the subtree. It reads local positions, so one bad parent is reported
// once and not again for each descendant.
void SoakInvariants::CheckPositions(const hex::Transform& node) {
    if (!Finite(node.localPosition()))
        Fail(fmt::format("\"{}\" stands at {}", node.gameObject().name(), Text(node.localPosition())));
    for (const hex::Transform* child : node.children())
        if (child != nullptr) CheckPositions(*child);
}

void SoakInvariants::Fail(std::string message) {
    // Counted before the cap is applied: after 25 failures the count is 25 and the list holds the
    // first 10.
    ++failureCount_;
    if (failures_.size() < kKeptFailures) failures_.push_back({frame_, std::move(message)});
}

std::string SoakInvariants::Report() const {
    std::string all = fmt::format("{} invariant failure(s)\n", failureCount_);
    for (const Failure& failure : failures_)
        all += fmt::format("frame {}: {}\n", failure.frame, failure.message);
    return all;
}

}  // namespace hexapp::autopilottest
