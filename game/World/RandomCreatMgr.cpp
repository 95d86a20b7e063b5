/*
 * Spawns scenery by weight and takes it back by name. The constructor fills a pool and a weight
 * for each accepted template; a draw then picks a name, places an object from that name's pool and
 * lets its proxy disperse it into the final list. Recycle reverses this through the normalised
 * name, the key shared by the pools and both weight tables.
 */
#include "game/World/RandomCreatMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/World/RandomItemCreateProxy.h"

namespace hexgame {

RandomCreatMgr::RandomCreatMgr(const std::vector<const hex::GameObject*>& _archetype,
                               const std::vector<const hex::GameObject*>& _GroundArchetype) {
    hex::Log::Info("_archetype.Count:{0}", _archetype.size());
    hex::Log::Info("_GroundArchetype.Count:{0}", _GroundArchetype.size());
    // Scenery goes first, so a name found in both lists is weighed only as scenery and never drawn
    // as ground cover.
    AddTemplates(_archetype, ObjPoolWeight);
    AddTemplates(_GroundArchetype, GroundObjPoolWeight);
}

void RandomCreatMgr::AddTemplates(const std::vector<const hex::GameObject*>& templates, WeightMap& weights) {
    for (const hex::GameObject* archetype : templates) {
        if (archetype == nullptr) {
            hex::Log::Error("RandomCreatMgr: an absent template in the list is skipped");
            continue;
        }
        const auto* proxy = archetype->GetComponent<RandomItemCreateProxy>();
        if (proxy == nullptr) {
            hex::Log::Error("{}没有RandomItemCreateProxy组件", archetype->name());
            continue;
        }
        std::string name = GetPrefabName(archetype->name());
        // Skipping before the weight is written keeps a duplicate from changing the first
        // template's weight or entering a second table.
        if (ObjPoolDic.Contains(name)) continue;
        weights.Put(name, static_cast<float>(proxy->RandomWeight));
        ObjPoolDic.TryAdd(name, ObjPool(archetype, name, nullptr));
    }
}

std::string RandomCreatMgr::GetPrefabName(std::string_view name) {
    // Without a "(" find returns npos and substr keeps the whole name.
    const std::string_view stem = name.substr(0, name.find('('));
    std::string result;
    result.reserve(stem.size());
    for (const char c : stem) {
        if (c != ' ') result.push_back(c);
    }
    return result;
}

hex::GameObject* RandomCreatMgr::GetObj(std::string_view name, const glm::vec3& position,
                                        const glm::quat& rotation) {
    ObjPool* pool = ObjPoolDic.Find(GetPrefabName(name));
    return pool != nullptr ? Place(*pool, position, rotation) : nullptr;
}

hex::GameObject* RandomCreatMgr::Place(ObjPool& pool, const glm::vec3& position, const glm::quat& rotation) {
    // No pose reset is needed, since position and rotation are both overwritten on the next line.
    hex::GameObject* object = pool.GetGO(false);
    if (object != nullptr) object->transform().SetPositionAndRotation(position, rotation);
    return object;
}

std::vector<hex::GameObject*> RandomCreatMgr::RandomObj(const glm::vec3& position,
                                                        const glm::quat& rotation) {
    return Draw(ObjPoolWeight, "ObjPoolWeight", position, rotation);
}

std::vector<hex::GameObject*> RandomCreatMgr::RandomGroundObj(const glm::vec3& position,
                                                              const glm::quat& rotation) {
    return Draw(GroundObjPoolWeight, "GroundObjPoolWeight", position, rotation);
}

std::vector<hex::GameObject*> RandomCreatMgr::Draw(const WeightMap& weights, std::string_view tableName,
                                                   const glm::vec3& position, const glm::quat& rotation) {
    const std::string* name = PickName(weights);
    if (name == nullptr) {
        hex::Log::Error("RandomCreatMgr: {} has no template of weight 1 or more; nothing is placed",
                        tableName);
        return {};
    }
    // AddTemplates stores a pool for every name it weighs, which is why this lookup is not checked
    // for null.
    ObjPool& pool = *ObjPoolDic.Find(*name);
    hex::GameObject* object = Place(pool, position, rotation);
    if (object == nullptr) return {};
    auto* proxy = object->GetComponent<RandomItemCreateProxy>();
    if (proxy == nullptr) {
        hex::Log::Error("{}没有RandomItemCreateProxy组件", object->name());
        // Handed to nobody, it would stand in the world unregistered for good.
        Recycle(object);
        return {};
    }
    // The proxy gets the pool its object came from, so that any copies it needs can be drawn from
    // the same place.
    return proxy->DispersedFrom(pool);
}

const std::string* RandomCreatMgr::PickName(const WeightMap& weights) {
    float heaviest = 0.0f;
    for (const auto& [name, weight] : weights) {
        if (weight > heaviest) heaviest = weight;
    }
    // With a heaviest weight of 0.5, for example, even threshold 1 would collect nothing and the
    // loop below would never end.
    if (!(heaviest >= 1.0f)) return nullptr;
    candidates_.clear();
    // A pass may come up empty: if the heaviest weight is 1, only threshold 1 of the nine
    // qualifies, so nine passes are needed on average.
    while (candidates_.empty()) {
        const int threshold = hex::Random::Range(1, kMaxThreshold + 1);
        for (const auto& [name, weight] : weights) {
            // With weights 1, 5 and 9, threshold 3 collects the last two at even odds, while
            // threshold 6 leaves only the 9. The pointers refer to the table's own keys, so the
            // table must not change while the picked name is in use.
            if (weight >= static_cast<float>(threshold)) candidates_.push_back(&name);
        }
    }
    return candidates_[static_cast<std::size_t>(hex::Random::Range(0, static_cast<int>(candidates_.size())))];
}

void RandomCreatMgr::Recycle(hex::GameObject* obj) {
    if (obj == nullptr) {
        hex::Log::Error("RandomCreatMgr: Recycle of nothing ignored");
        return;
    }
    std::string name = GetPrefabName(obj->name());
    ObjPool* pool = ObjPoolDic.Find(name);
    if (pool == nullptr) {
        hex::Log::Info("回收的时候发现没有这个对象：{},于是直接销毁", name);
        hex::Destroy(obj);
        return;
    }
    // Renaming must come before the pool's Recycle, which destroys an object whose name differs:
    // "Grass (12)" has to arrive as "Grass".
    obj->SetName(name);
    // The pools were built without a parent transform, so the object stays under its current
    // parent.
    pool->Recycle(obj, false);
}

void RandomCreatMgr::ClearAllObjInPools() {
    // Pools and weights themselves remain, so later draws still work and clone from the templates.
    // Objects currently handed out are not touched.
    for (auto& [name, pool] : ObjPoolDic)
        pool.Clear();
}

}  // namespace hexgame
