#pragma once
// The scenery of the endless world. SceneMgr keeps the registry of every scenery object standing
// in the world (ObjInScene) and streams scenery around the snake head one cell at a time: when
// the head enters a cell, scenery farther than kHideDistance from that cell's centre goes back
// to its pool and is remembered as a record under the cell it stands in (HiddenObjcets); the
// cells exactly AOI_radius rings away are generated the first time (scenery 1/2, ground cover
// 1/4, nothing 1/4) and get their remembered scenery back afterwards.
//
// It also builds each level's starting world (the authored start layout "Scene/<type>", or the
// map saved with the run), puts down the ground "Ground/<type>" that travels with the head,
// writes the world into the store and erases it, and pays gold when the snake smashes scenery.
//
// Orders. The registry enumerates in insertion order (a re-registered object goes to the end),
// and so does the record map, cell by cell: saving, putting away and clearing follow them, never
// a hash order, so a seeded run repeats exactly.
//
// A level may be held for hours: put-away records and cells farther than kForgetRadius from the
// head are forgotten (far outside the streamed ring and anything on screen), and ground the snake
// comes back to is generated afresh, as unexplored ground is. What the world keeps, saves and
// restores is therefore bounded by that disc, however far the snake has gone.
//
// Saved maps are checked on the way in: the five object lists are read up to the shortest (and
// the mismatch is logged), entries whose numbers are not finite or lie absurdly far out are
// skipped with a log line, and so are cell indices out of range. Nothing stored can crash the
// build or overflow the lattice arithmetic.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/IntHashMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Framework/EnumText.h"
#include "game/Framework/Messages.h"
#include "game/Framework/OrderedMap.h"
#include "game/Framework/Singleton.h"
#include "game/World/Battlefield.h"
#include "game/World/IInteractiveWorld.h"
#include "game/World/Lattice.h"
#include "game/World/RandomCreatMgr.h"

namespace hexgame {

// The three looks of the world; the names are also resource folder and file names.
enum class SceneType : std::int32_t {
    Scene_1 = 0,
    Scene_2 = 1,
    Scene_3 = 2,
};

inline constexpr std::array<EnumEntry<SceneType>, 3> kSceneTypeEntries{{
    {SceneType::Scene_1, "Scene_1"},
    {SceneType::Scene_2, "Scene_2"},
    {SceneType::Scene_3, "Scene_3"},
}};

constexpr std::string_view EnumTypeName(SceneType) {
    return "SceneType";
}
constexpr std::span<const EnumEntry<SceneType>> EnumEntries(SceneType) {
    return kSceneTypeEntries;
}

class SceneMgr : public Singleton<SceneMgr>, public IInteractiveWorld {
  public:
    // Streaming visits the ring of cells exactly this many steps from the head's cell.
    static constexpr int AOI_radius = 3;
    // Scenery farther than this from the new cell's centre is put away (exactly 24 stays).
    static constexpr float kHideDistance = 24.0f;
    // Records and cells farther than this (cell distance) from the cell the head enters are
    // forgotten. The camera shows about 5 cells around the head.
    static constexpr int kForgetRadius = 24;
    // Forgetting walks every cell, so it waits until the head is this far (cell distance) from
    // where it last forgot; what is kept then reaches at most this much farther.
    static constexpr int kForgetStep = 4;

    // Save keys.
    static constexpr std::string_view OBJNAMES = "ObjNames";
    static constexpr std::string_view Positions_X = "Positions_X";
    static constexpr std::string_view Positions_Y = "Positions_Y";
    static constexpr std::string_view Positions_Z = "Positions_Z";
    static constexpr std::string_view RotateY = "RotateY";
    static constexpr std::string_view HasInitLatticeXindex = "HasInitLatticeXindex";
    static constexpr std::string_view HasInitLatticeZindex = "HasInitLatticeZindex";

    // Resource folders and templates.
    static constexpr std::string_view kSharePrefabFolder = "Prefab/share";
    static constexpr std::string_view kGroundSharePrefabFolder = "Prefab/groundShare";
    static constexpr std::string_view kSceneLayoutFolder = "Scene";
    static constexpr std::string_view kGroundFolder = "Ground";
    // The child of a start layout that stands in for the ground while authoring.
    static constexpr std::string_view kLayoutGroundName = "ground";
    // The effect of a smash, from the framework pool.
    static constexpr std::string_view kSmashFxFolder = "FX";
    static constexpr std::string_view kSmashFxName = "SwordHitYellowCritical";

    // Saved coordinates beyond this magnitude, and saved cell indices beyond kMaxSavedIndex, are
    // treated as corrupt (the lattice arithmetic would overflow long before the snake gets there).
    static constexpr float kMaxSavedCoordinate = 1.0e7f;
    static constexpr int kMaxSavedIndex = 1 << 22;
    // Generation puts a few scattered bunches into a cell; a saved map with more entries than this
    // in one cell is damaged, and restoring them all would stall the start (each near one is built).
    static constexpr int kMaxSavedObjectsPerCell = 256;
    // The game stores yaws in [0, 360); far beyond, a float has no degrees left to turn by.
    static constexpr float kMaxSavedRotation = 3600.0f;

    // A put-away object: enough to ask its pool for it again.
    struct HiddenObj {
        std::string name;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // The registry of standing scenery: instance id -> object, in insertion order. Removal
    // leaves a gap that later walks skip and that is squeezed out once gaps outnumber entries,
    // so removing during a walk never moves the entries still to come.
    class Registry {
      public:
        struct Entry {
            std::int32_t id = 0;
            hex::Ref<hex::GameObject> object;
            bool removed = false;
        };

        // False (nothing changes) when the id is registered already.
        bool Add(hex::GameObject& object);
        // False when the id is not registered.
        bool Remove(std::int32_t id);
        bool Contains(std::int32_t id) const { return index_.Contains(id); }
        // The registered entry's object (absent when it was destroyed behind our back); null
        // when the id is not registered.
        const hex::Ref<hex::GameObject>* Find(std::int32_t id) const;
        std::size_t size() const { return index_.size(); }
        bool empty() const { return index_.empty(); }
        void Clear();

        // Every registered entry in insertion order; fn(entry) may Remove(entry.id).
        template <class Fn>
        void ForEach(Fn&& fn) {
            const std::size_t count = entries_.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (!entries_[i].removed) fn(entries_[i]);
            }
            Compact();
        }
        template <class Fn>
        void ForEach(Fn&& fn) const {
            for (const Entry& entry : entries_) {
                if (!entry.removed) fn(entry);
            }
        }
        // Registered ids in insertion order (tests and diagnostics).
        std::vector<std::int32_t> Ids() const;

      private:
        void Compact();

        std::vector<Entry> entries_;
        hex::IntHashMap<std::size_t> index_;
        std::size_t removedCount_ = 0;
    };

    SceneMgr() = default;

    // ---- Fields, in declaration order ----------------------------------------------------

    Registry ObjInScene;
    // Put-away scenery by the cell it stands in, cells in the order they were first filed.
    OrderedMap<Lattice*, std::vector<HiddenObj>> HiddenObjcets;
    // Templates of every scene type ("Prefab/share") and the ground cover ("Prefab/groundShare").
    std::vector<const hex::GameObject*> SharePrefab;
    std::vector<const hex::GameObject*> groundSharePrefab;
    // The current scene type's templates, then SharePrefab (so its names shadow the shared ones).
    std::vector<const hex::GameObject*> PrefabInScene;
    // The spawner of the current scene; null before the first RefreshRandomCreatMgr.
    std::unique_ptr<RandomCreatMgr> randomCreatMgr;
    // The ground of the current scene, travelling with the snake head.
    hex::Ref<hex::Transform> ground;

    // ---- Life cycle ------------------------------------------------------------------------

    // Becomes the interactive objects' world, loads the shared scenery and ground-cover templates.
    void Init();
    // Stops being the interactive objects' world.
    void Clear();

    // Destroys every registered object and empties the registry, the records and the scene's
    // templates; clears the battlefield and the spawner's pools. The ground stays.
    void ClearScene();
    // A new spawner over the scene type's templates followed by the shared ones.
    void RefreshRandomCreatMgr(SceneType Scene);
    // Ground first; then the saved map, or the authored start layout when none is stored.
    void CreatScene(SceneType Scene);

    // Writes the world: standing objects (registry order), then the records (cell by cell),
    // and every existing cell's index. Only writes: the caller batches the run's save.
    void SaveMapData();
    // Writes an empty list under each of the seven keys.
    void ClearSaveMapData();

    // A contact took the object out of the world: with isGetMoney, the smash effect and gold by
    // mesh size; always the object leaves the registry. An unregistered id logs and pays nothing.
    void SeveringRelationship(std::int32_t id, bool isGetMoney) override;

    // Handler of LatticeChange: the cell the head has just entered.
    void RandomTerrain(const msg::LatticeChange& change);

    // ---- The interactive objects' world ------------------------------------------------------

    // Back into the current spawner's pools, or destroyed when there is no spawner.
    void RecycleScenery(hex::GameObject& obj) override;
    // CardMgr.AddGold: the card bonus on every gold reward.
    float AddGold() const override;
    // BattleTextShowMgr.showMoney: the floating gold number.
    void showMoney(const glm::vec3& position, std::int32_t money) override;

    // The gold a smash of an object with this mesh size pays, for a draw r in [0.8, 1.2] and
    // the card bonus: nearest((addGold + 1) * nearest(s.x * s.y * s.z * r)), ties to even.
    static std::int32_t SmashGold(const glm::vec3& meshSize, float r, float addGold);

  private:
    void HiddenTerrain(const Lattice& L);
    // The records of one cell, given back by their pools; the emptied list stays in the map.
    void ReShowLattice(std::vector<HiddenObj>& records);
    void CreatNewLattice(Lattice& C);
    // Drops the records and cells farther than kForgetRadius from L, once the head has moved
    // kForgetStep from the last time.
    void ForgetFarWorld(const Lattice& L);
    // Registers freshly generated objects and marks their cells.
    void PlaceGenerated(const std::vector<hex::GameObject*>& objects);
    void MarkCellOf(const hex::GameObject& object);

    // False when the build has to stop (no snake head to carry the ground).
    bool CreatGround(SceneType Scene);
    void CreatMap_WithoutData(SceneType Scene);
    void ReadSavedMap(const std::vector<std::string>& names);
    void RestoreSavedObject(const std::string& name, const glm::vec3& position, float rotateY,
                            const Lattice& headCell);
    void RestoreInitLattices();

    void PaySmash(hex::GameObject& object);

    // The streamed ring of the current cell change, kept so a change allocates nothing.
    std::vector<Lattice*> ring_;
    // The lists of the last map save, kept so that the next one fills them without allocating.
    struct SavedMap {
        std::vector<std::string> names;
        std::vector<float> xs, ys, zs, rotations;
        std::vector<std::int32_t> columns, rows;
        void ClearNumbers() {
            for (std::vector<float>* list : {&xs, &ys, &zs, &rotations})
                list->clear();
            columns.clear();
            rows.clear();
        }
    };
    SavedMap savedMap_;
    // The head's cell when the world last forgot; none since the scene was cleared.
    std::optional<Battlefield::Index> lastForgetAt_;
};

}  // namespace hexgame
