#pragma once
// The scenery spawner of one scene: a pool per template name and two weight tables, scenery
// and ground cover, both enumerated in insertion order.
//
// A draw takes a threshold t uniform in 1..9 and collects every name of the table weighing at
// least t, repeating until something qualifies, then picks one of them uniformly. So with weights
// 1, 5 and 9 the chances are 1/27, 7/27 and 19/27. A table with no weight of 1 or more would
// never qualify: such a draw returns nothing and logs instead of spinning.
//
// Names are normalised (GetPrefabName) so that "Grass(Clone)" and "Grass (12)" find the pool
// "Grass"; every object a pool hands out carries the normalised name.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/Framework/OrderedMap.h"
#include "game/World/ObjPool.h"

namespace hexgame {

class RandomCreatMgr {
  public:
    // The thresholds of a draw: 1 .. kMaxThreshold, inclusive.
    static constexpr int kMaxThreshold = 9;

    // Scenery and ground-cover templates; a template without a spawn proxy is logged and left
    // out, and a name seen before (in either list) keeps its first template.
    RandomCreatMgr(const std::vector<const hex::GameObject*>& _archetype,
                   const std::vector<const hex::GameObject*>& _GroundArchetype);

    // The part of the name before the first "(", without any space: "Big Tree (3)" -> "BigTree".
    static std::string GetPrefabName(std::string_view name);

    // An object from the pool of the name, placed; null when no pool has that name.
    hex::GameObject* GetObj(std::string_view name, const glm::vec3& position, const glm::quat& rotation);
    // A weighted draw among the scenery (ground-cover) templates: the placed object's Dispersed().
    std::vector<hex::GameObject*> RandomObj(const glm::vec3& position, const glm::quat& rotation);
    std::vector<hex::GameObject*> RandomGroundObj(const glm::vec3& position, const glm::quat& rotation);
    // Back into the pool of the object's normalised name (renamed to it), or destroyed (logged)
    // when no pool has that name.
    void Recycle(hex::GameObject* obj);
    // Destroys every pooled (idle) object.
    void ClearAllObjInPools();

    OrderedMap<std::string, ObjPool> ObjPoolDic;
    OrderedMap<std::string, float> ObjPoolWeight;
    OrderedMap<std::string, float> GroundObjPoolWeight;

  private:
    using WeightMap = OrderedMap<std::string, float>;

    void AddTemplates(const std::vector<const hex::GameObject*>& templates, WeightMap& weights);
    std::vector<hex::GameObject*> Draw(const WeightMap& weights, std::string_view tableName,
                                       const glm::vec3& position, const glm::quat& rotation);
    // An object of the pool, placed.
    static hex::GameObject* Place(ObjPool& pool, const glm::vec3& position, const glm::quat& rotation);
    // The name picked by weight, or null when no entry can ever qualify.
    const std::string* PickName(const WeightMap& weights);

    // Reused by every draw, so a draw allocates nothing for its candidates.
    std::vector<const std::string*> candidates_;
};

}  // namespace hexgame
