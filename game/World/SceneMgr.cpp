/*
 * Moves scenery between two stores as the snake head travels: ObjInScene holds what stands in the
 * world, and HiddenObjcets holds name, position and rotation of what went back to the spawner.
 * Init loads the shared templates, RefreshRandomCreatMgr builds the spawner from them, and
 * CreatScene then fills the world from the save or the start layout. After that each LatticeChange
 * runs RandomTerrain, which puts far objects away, fills the ring of cells ahead and forgets what
 * lies too far off. Saving walks both stores, so an object has to be in exactly one of them.
 */
#include "game/World/SceneMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resource/Resources.h"
#include "engine/visual/MeshRenderer.h"
#include "game/Battle/CounterMath.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Enemies/BattleTextShowMgr.h"
#include "game/Framework/LocalAssetMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/Send.h"
#include "game/Snake/PlayerMgr.h"
#include "game/World/Battlefield.h"
#include "game/World/DispersedProxy.h"
#include "game/World/InteractiveObjProxy.h"

namespace hexgame {
namespace {

// Squeezing the gaps out of the registry costs a pass; below this many gaps it is not worth it.
constexpr std::size_t kMinGapsToCompact = 32;

// Infinities and NaN are turned down before the magnitude test, so what passes can be converted to
// a cell index.
bool IsSaneCoordinate(float value) {
    return std::isfinite(value) && std::fabs(value) <= SceneMgr::kMaxSavedCoordinate;
}

// Widened to 64 bits first, because the absolute value of the smallest 32-bit integer does not fit
// in 32 bits.
bool IsSaneIndex(std::int32_t value) {
    return std::abs(static_cast<std::int64_t>(value)) <= SceneMgr::kMaxSavedIndex;
}

std::string SceneName(SceneType Scene) {
    return EnumToText(Scene);
}

// Null means there is no template for this scene type; both callers then place nothing and carry
// on without an error.
const hex::GameObject* LoadSceneTemplate(std::string_view folder, SceneType Scene) {
    return LocalAssetMgr::Instance().Load_Asset<hex::GameObject>(folder, SceneName(Scene));
}

template <class T>
T& EnsureComponent(hex::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return *object.AddComponent<T>();
}

}  // namespace

// ---- Registry ------------------------------------------------------------------------------

bool SceneMgr::Registry::Add(hex::GameObject& object) {
    // The entry count before the push is the new entry's position, so index_ and entries_ agree. A
    // duplicate id is refused by the index before the vector is touched.
    const std::int32_t id = object.GetInstanceID();
    if (!index_.Insert(id, entries_.size())) return false;
    entries_.push_back({id, hex::Ref<hex::GameObject>(&object), false});
    return true;
}

bool SceneMgr::Registry::Remove(std::int32_t id) {
    const std::size_t* found = index_.Find(id);
    if (!found) return false;
    // The entry stays in place as a gap so that a walk in progress keeps its positions. found
    // points into index_, so it has to be used before the id is erased.
    entries_[*found].removed = true;
    entries_[*found].object = nullptr;
    index_.Erase(id);
    ++removedCount_;
    return true;
}

// The result points into entries_, so it holds only until the registry next adds, compacts or
// clears.
const hex::Ref<hex::GameObject>* SceneMgr::Registry::Find(std::int32_t id) const {
    const std::size_t* found = index_.Find(id);
    return found ? &entries_[*found].object : nullptr;
}

// Not for use inside ForEach: the walk keeps the entry count it started with and would read past
// the emptied vector.
void SceneMgr::Registry::Clear() {
    entries_.clear();
    index_.Clear();
    removedCount_ = 0;
}

std::vector<std::int32_t> SceneMgr::Registry::Ids() const {
    std::vector<std::int32_t> ids;
    ids.reserve(index_.size());
    ForEach([&](const Entry& entry) { ids.push_back(entry.id); });
    return ids;
}

void SceneMgr::Registry::Compact() {
    // Both limits must be met: with 100 live entries, 40 gaps stay, while with 40 live entries, 40
    // gaps are squeezed out. This runs at the end of the mutable ForEach, so such a walk must not
    // be nested in another, whose remaining entries would shift under it.
    if (removedCount_ < kMinGapsToCompact || removedCount_ < index_.size()) return;
    std::size_t kept = 0;
    // Live entries slide down in their old order and their index values follow. kept never passes
    // the entry being read, so nothing unread is overwritten.
    for (Entry& entry : entries_) {
        if (entry.removed) continue;
        *index_.Find(entry.id) = kept;
        entries_[kept++] = entry;
    }
    entries_.resize(kept);
    removedCount_ = 0;
}

// ---- Life cycle ------------------------------------------------------------------------------

void SceneMgr::Init() {
    // Clear undoes this registration. The two template lists loaded next are what
    // RefreshRandomCreatMgr builds its spawner from, so Init has to come first.
    InteractiveObjProxy::SetWorld(this);
    SharePrefab = hex::Resources::LoadAllTemplates(kSharePrefabFolder);
    groundSharePrefab = hex::Resources::LoadAllTemplates(kGroundSharePrefabFolder);
}

void SceneMgr::Clear() {
    // Checked first so that another world registered in the meantime keeps its place.
    if (InteractiveObjProxy::World() == this) InteractiveObjProxy::SetWorld(nullptr);
}

void SceneMgr::ClearScene() {
    ObjInScene.ForEach([](const Registry::Entry& entry) { hex::Destroy(entry.object.Get()); });
    ObjInScene.Clear();
    // The records are keyed by cell pointers, so they go before the battlefield drops its cells.
    HiddenObjcets.Clear();
    PrefabInScene.clear();
    Battlefield::Instance().ClearAllLattice();
    // With no last position, the first cell change of the next scene runs the forgetting pass at
    // once.
    lastForgetAt_.reset();
    if (randomCreatMgr) randomCreatMgr->ClearAllObjInPools();
}

void SceneMgr::RefreshRandomCreatMgr(SceneType Scene) {
    // For Scene_2 this is the folder Prefab/share/Scene_2.
    PrefabInScene =
        hex::Resources::LoadAllTemplates(std::string(kSharePrefabFolder) + "/" + SceneName(Scene));
    PrefabInScene.insert(PrefabInScene.end(), SharePrefab.begin(), SharePrefab.end());
    // The old spawner's idle objects would otherwise stay in the scene, inactive, for good.
    if (randomCreatMgr) randomCreatMgr->ClearAllObjInPools();
    randomCreatMgr = std::make_unique<RandomCreatMgr>(PrefabInScene, groundSharePrefab);
}

// ---- Streaming ---------------------------------------------------------------------------------

void SceneMgr::RandomTerrain(const msg::LatticeChange& change) {
    Lattice* L = change.cell;
    if (L == nullptr) {
        hex::Log::Error("SceneMgr: LatticeChange came without a cell; nothing is streamed");
        return;
    }
    // HiddenTerrain, ReShowLattice and CreatNewLattice use the spawner without testing it, so this
    // check guards all three.
    if (!randomCreatMgr) {
        hex::Log::Error("SceneMgr: LatticeChange before any scene was built; nothing is streamed");
        return;
    }
    // Putting away comes before the ring is filled, so that the objects returned here are with the
    // spawner when the ring asks for some. A record filed now under a ring cell is also shown
    // again in this same pass.
    HiddenTerrain(*L);
    // The kept buffer is taken for the walk: a change streamed from inside it gets its own.
    std::vector<Lattice*> ring;
    ring.swap(ring_);
    Battlefield::Instance().GetRing(*L, AOI_radius, ring);
    for (Lattice* C : ring) {
        if (!C->isInit) {
            // Set before generating, so that a cell change arriving during the generation does not
            // fill the same cell twice. A cell marked by scenery that spilled into it from
            // elsewhere also skips generation here.
            C->isInit = true;
            CreatNewLattice(*C);
        }
        if (std::vector<HiddenObj>* records = HiddenObjcets.Find(C)) ReShowLattice(*records);
    }
    // Hands the buffer back with its capacity for the next change.
    ring_.swap(ring);
    // Runs last, once the ring's cell pointers are no longer needed.
    ForgetFarWorld(*L);
}

void SceneMgr::ForgetFarWorld(const Lattice& L) {
    Battlefield& field = Battlefield::Instance();
    const Battlefield::Index at = field.Vector32Index(L);
    // After a pass in one cell, a head at distance 3 from it returns here, while distance 4 starts
    // a new pass and becomes the new reference.
    if (lastForgetAt_ && Battlefield::GetDistance(*lastForgetAt_, at) < kForgetStep) return;
    lastForgetAt_ = at;
    // Records first: they are filed under cells that are about to go.
    const auto isNear = [&](const auto& entry) {
        return field.GetDistance(*entry.first, L) <= kForgetRadius;
    };
    // The map is rebuilt only when some record is too far. Moving the near ones across in walk
    // order keeps the cell order that saving relies on.
    if (!std::all_of(HiddenObjcets.begin(), HiddenObjcets.end(), isNear)) {
        OrderedMap<Lattice*, std::vector<HiddenObj>> kept;
        for (auto& entry : HiddenObjcets) {
            if (isNear(entry)) kept.Put(entry.first, std::move(entry.second));
        }
        HiddenObjcets = std::move(kept);
    }
    // Uses the same radius as the records above, so a cell that still has records is not among
    // those dropped.
    field.ForgetCellsBeyond(L, kForgetRadius);
}

void SceneMgr::HiddenTerrain(const Lattice& L) {
    Battlefield& field = Battlefield::Instance();
    const glm::vec3 centre = L.GetPosition();
    ObjInScene.ForEach([&](const Registry::Entry& entry) {
        hex::GameObject* object = entry.object.Get();
        if (object == nullptr) {
            hex::Log::Error("说明已经被摧毁了");
            return;
        }
        // Position and rotation are copied before the object goes to the spawner, so the record
        // describes where it stood, whatever recycling does to it.
        const hex::Transform& transform = object->transform();
        const glm::vec3 position = transform.position();
        if (glm::distance(position, centre) <= kHideDistance) return;
        const glm::quat rotation = transform.rotation();
        const std::int32_t id = entry.id;
        randomCreatMgr->Recycle(object);
        // Removing the current entry in mid-walk is allowed: it becomes a gap, and compaction
        // waits until the walk ends.
        ObjInScene.Remove(id);
        Lattice* P = field.getLatticeByVector3(position);
        HiddenObjcets.GetOrAdd(P).push_back({object->name(), position, rotation});
    });
}

void SceneMgr::ReShowLattice(std::vector<HiddenObj>& records) {
    // A record the spawner cannot serve is dropped with the others, since the list is emptied at
    // the end. Without that clearing, the next visit to this cell would build the same objects
    // again.
    for (const HiddenObj& record : records) {
        hex::GameObject* object = randomCreatMgr->GetObj(record.name, record.position, record.rotation);
        if (object == nullptr) continue;
        if (!ObjInScene.Add(*object)) hex::Log::Error("重复添加物体:{}", object->name());
    }
    records.clear();
}

void SceneMgr::CreatNewLattice(Lattice& C) {
    // The second draw is made only when the first fails, so ground cover gets half of the
    // remaining half, a quarter in all. The number and order of draws are part of what makes a
    // seeded run repeat, so adding or moving one changes every world after it.
    if (hex::Random::Value() >= 0.5f) {
        const glm::quat rotation = hex::Euler(0.0f, static_cast<float>(hex::Random::Range(0, 360)), 0.0f);
        PlaceGenerated(randomCreatMgr->RandomObj(C.GetPosition(), rotation));
        return;
    }
    if (hex::Random::Value() >= 0.5f) return;
    const glm::quat rotation = hex::Euler(0.0f, static_cast<float>(hex::Random::Range(0, 360)), 0.0f);
    PlaceGenerated(randomCreatMgr->RandomGroundObj(C.GetPosition(), rotation));
}

void SceneMgr::PlaceGenerated(const std::vector<hex::GameObject*>& objects) {
    for (hex::GameObject* object : objects) {
        if (object == nullptr) continue;
        if (!ObjInScene.Add(*object)) {
            hex::Log::Error("SceneMgr: generated object {} is registered already", object->name());
        }
        // The cell the object stands in is marked, which need not be the cell being generated: a
        // bunch reaching into a neighbour keeps that neighbour from being filled again later.
        MarkCellOf(*object);
    }
}

void SceneMgr::MarkCellOf(const hex::GameObject& object) {
    Battlefield::Instance().getLatticeByVector3(object.transform().position())->isInit = true;
}

// ---- Scene build -----------------------------------------------------------------------------

void SceneMgr::CreatScene(SceneType Scene) {
    // A true result also guarantees a snake head, which ReadSavedMap reads without testing.
    if (!CreatGround(Scene)) return;
    std::vector<std::string> names = LocalSave::GetList<std::string>(OBJNAMES);
    // The name list alone decides between a saved and a new map, so empty names mean a new map
    // even if positions are stored.
    if (names.empty()) {
        hex::Log::Info("没有存储地图数据");
        if (!LocalSave::GetList<float>(Positions_X).empty()) {
            hex::Log::Error("SceneMgr: the saved map has positions ({}) but no names ({}); a new map is made",
                            Positions_X, OBJNAMES);
        }
        CreatMap_WithoutData(Scene);
        return;
    }
    ReadSavedMap(names);
    // Restored objects do not mark their cells themselves; the saved cell lists do that here, and
    // without them explored ground would be generated a second time.
    RestoreInitLattices();
}

bool SceneMgr::CreatGround(SceneType Scene) {
    // The old ground goes even if the build then stops for want of a head, and the reference is
    // cleared so that it does not linger.
    if (hex::Transform* previous = ground.Get()) hex::Destroy(&previous->gameObject());
    ground = nullptr;
    hex::Transform* head = PlayerMgr::Instance().SnakeHead();
    if (head == nullptr) {
        hex::Log::Error("SceneMgr: there is no snake head to carry the ground; the scene is not built");
        return false;
    }
    const hex::GameObject* archetype = LoadSceneTemplate(kGroundFolder, Scene);
    // A scene type without a ground template still counts as built, and ground stays null.
    if (archetype == nullptr) return true;
    hex::GameObject* clone = hex::Instantiate(*archetype);
    hex::Log::Info("{}", clone->name());
    EnsureComponent<hex::BoxCollider>(*clone);
    // Kinematic, so that the ground follows its parent and is not pushed about by physics.
    EnsureComponent<hex::Rigidbody>(*clone).SetIsKinematic(true);
    hex::Log::Info("设置地面跟随头部");
    clone->transform().SetParent(head, true);
    // Zero in the head's own space centres the ground on the head.
    clone->transform().SetLocalPosition(glm::vec3(0.0f));
    ground = &clone->transform();
    return true;
}

void SceneMgr::CreatMap_WithoutData(SceneType Scene) {
    const hex::GameObject* archetype = LoadSceneTemplate(kSceneLayoutFolder, Scene);
    if (archetype == nullptr) return;
    hex::GameObject* layout = hex::Instantiate(*archetype);
    auto* proxy = layout->GetComponent<DispersedProxy>();
    if (proxy == nullptr) {
        hex::Log::Error("SceneMgr: the start layout {} has no DispersedProxy on its root; nothing is placed",
                        layout->name());
        return;
    }
    std::vector<hex::GameObject*> objects = proxy->Dispersed();
    // CreatGround has already placed the real ground, so the authoring one is destroyed and taken
    // out of the list before the rest is registered. Only the first object of that name is
    // removed.
    const auto standIn = std::find_if(objects.begin(), objects.end(), [](const hex::GameObject* o) {
        return o->name() == kLayoutGroundName;
    });
    if (standIn != objects.end()) {
        hex::Destroy(*standIn);
        objects.erase(standIn);
    }
    for (hex::GameObject* object : objects) {
        ObjInScene.Add(*object);
        MarkCellOf(*object);
    }
}

void SceneMgr::ReadSavedMap(const std::vector<std::string>& names) {
    const std::vector<float> xs = LocalSave::GetList<float>(Positions_X);
    const std::vector<float> ys = LocalSave::GetList<float>(Positions_Y);
    const std::vector<float> zs = LocalSave::GetList<float>(Positions_Z);
    const std::vector<float> rotations = LocalSave::GetList<float>(RotateY);
    // An entry needs a value from all five lists: with 5 names and positions but 4 rotations, the
    // first 4 entries are read and the fifth is left out.
    const std::size_t count = std::min({names.size(), xs.size(), ys.size(), zs.size(), rotations.size()});
    if (count != names.size() || count != xs.size() || count != ys.size() || count != zs.size() ||
        count != rotations.size()) {
        hex::Log::Error(
            "SceneMgr: the saved map's lists differ in length ({} {}, {} {}, {} {}, {} {}, {} {}); "
            "only the first {} entries are read",
            OBJNAMES, names.size(), Positions_X, xs.size(), Positions_Y, ys.size(), Positions_Z, zs.size(),
            RotateY, rotations.size(), count);
    }
    Battlefield& field = Battlefield::Instance();
    const Lattice& headCell = *field.getLatticeByVector3(PlayerMgr::Instance().SnakeHead()->position());
    std::unordered_map<const Lattice*, int> perCell;
    std::size_t crowded = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 position(xs[i], ys[i], zs[i]);
        // The rotation test is written as a negated comparison because NaN fails every comparison
        // and so ends up rejected. These checks come before the cell lookup below, which should
        // not be given such numbers.
        if (!IsSaneCoordinate(position.x) || !IsSaneCoordinate(position.y) || !IsSaneCoordinate(position.z) ||
            !(std::fabs(rotations[i]) <= kMaxSavedRotation)) {
            hex::Log::Error(
                "SceneMgr: saved map entry {} ({}) has a bad position ({}, {}, {}) or rotation ({}); it is "
                "skipped",
                i, names[i], Positions_X, Positions_Y, Positions_Z, RotateY);
            continue;
        }
        // The count covers near and far entries alike, in saved order: the 256th entry of a cell
        // is restored and the 257th is skipped. Skipped entries are summed and logged once after
        // the loop, so that a damaged save does not flood the log.
        if (++perCell[field.getLatticeByVector3(position)] > kMaxSavedObjectsPerCell) {
            ++crowded;
            continue;
        }
        RestoreSavedObject(names[i], position, rotations[i], headCell);
    }
    if (crowded > 0) {
        hex::Log::Error(
            "SceneMgr: {} saved map entries ({}) crowd into cells already holding {}; they are skipped",
            crowded, OBJNAMES, kMaxSavedObjectsPerCell);
    }
    // The second number counts standing objects only, so entries filed as far records make it
    // smaller than the first without anything having failed.
    hex::Log::Info("总共读取{0}个,实际创建{1}个", names.size(), ObjInScene.size());
}

void SceneMgr::RestoreSavedObject(const std::string& name, const glm::vec3& position, float rotateY,
                                  const Lattice& headCell) {
    Battlefield& field = Battlefield::Instance();
    const glm::quat rotation = hex::Euler(0.0f, rotateY, 0.0f);
    Lattice* F = field.getLatticeByVector3(position);
    // A cell at distance 3 is built now, while one at distance 4 is filed as a record. Streaming
    // visits only cells exactly AOI_radius away, so a record filed closer would stay invisible
    // until the head had moved off and the ring crossed it.
    if (field.GetDistance(*F, headCell) > AOI_radius) {
        HiddenObjcets.GetOrAdd(F).push_back({name, position, rotation});
        return;
    }
    hex::GameObject* object = randomCreatMgr ? randomCreatMgr->GetObj(name, position, rotation) : nullptr;
    if (object == nullptr) {
        hex::Log::Info("读取地图时创建物体{}失败", name);
        return;
    }
    if (!ObjInScene.Add(*object)) hex::Log::Error("读取地图时重复添加物体:{}", object->name());
}

void SceneMgr::RestoreInitLattices() {
    const std::vector<std::int32_t> xs = LocalSave::GetList<std::int32_t>(HasInitLatticeXindex);
    const std::vector<std::int32_t> zs = LocalSave::GetList<std::int32_t>(HasInitLatticeZindex);
    const std::size_t count = std::min(xs.size(), zs.size());
    if (xs.size() != zs.size()) {
        hex::Log::Error(
            "SceneMgr: the saved cell lists differ in length ({} {}, {} {}); only the first {} cells are "
            "read",
            HasInitLatticeXindex, xs.size(), HasInitLatticeZindex, zs.size(), count);
    }
    Battlefield& field = Battlefield::Instance();
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsSaneIndex(xs[i]) || !IsSaneIndex(zs[i])) {
            hex::Log::Error("SceneMgr: saved cell ({}, {}) of {}/{} is out of range; it is skipped", xs[i],
                            zs[i], HasInitLatticeXindex, HasInitLatticeZindex);
            continue;
        }
        // Marks the cell as generated, so RandomTerrain only gives back its records.
        field.GetByIndex(xs[i], zs[i])->isInit = true;
    }
}

// ---- Saving ------------------------------------------------------------------------------------

void SceneMgr::SaveMapData() {
    SavedMap& saved = savedMap_;
    std::size_t count = 0;
    // Adds one object to all five lists, which must stay the same length because loading pairs
    // them by position. Only the yaw is kept, matching RestoreSavedObject, which turns objects
    // about the vertical axis alone.
    const auto append = [&](const std::string& name, const glm::vec3& position, const glm::quat& rotation) {
        // The names are assigned over the last save's: their strings keep their capacity.
        if (count < saved.names.size()) {
            saved.names[count] = name;
        } else {
            saved.names.push_back(name);
        }
        ++count;
        saved.xs.push_back(position.x);
        saved.ys.push_back(position.y);
        saved.zs.push_back(position.z);
        saved.rotations.push_back(hex::EulerAngles(rotation).y);
    };
    // The names are left in place for reuse, so count, not the size of that list, tells how many
    // belong to this save.
    saved.ClearNumbers();
    // The const walk is chosen so that saving does not compact the registry.
    std::as_const(ObjInScene).ForEach([&](const Registry::Entry& entry) {
        if (const hex::GameObject* object = entry.object.Get()) {
            append(object->name(), object->transform().position(), object->transform().rotation());
        }
    });
    for (const auto& [cell, records] : HiddenObjcets) {
        for (const HiddenObj& record : records)
            append(record.name, record.position, record.rotation);
    }
    // Drops names left from a longer save: after 5 objects last time and 3 now, the last 2 would
    // otherwise be stored without positions.
    saved.names.resize(count);
    LocalSave::SetList(OBJNAMES, saved.names);
    LocalSave::SetList(Positions_X, saved.xs);
    LocalSave::SetList(Positions_Y, saved.ys);
    LocalSave::SetList(Positions_Z, saved.zs);
    LocalSave::SetList(RotateY, saved.rotations);

    // The indices arrive as floats and are rounded back to whole numbers; x goes to the column
    // list and y to the row list.
    for (const glm::vec2& index : Battlefield::Instance().GetAllIndex()) {
        saved.columns.push_back(hex::RoundToInt(index.x));
        saved.rows.push_back(hex::RoundToInt(index.y));
    }
    LocalSave::SetList(HasInitLatticeXindex, saved.columns);
    LocalSave::SetList(HasInitLatticeZindex, saved.rows);
}

void SceneMgr::ClearSaveMapData() {
    // The empty name list is what makes CreatScene start a new map. The positions must be emptied
    // too, because positions without names are logged as an error there.
    LocalSave::SetList(OBJNAMES, std::vector<std::string>{});
    for (std::string_view key : {Positions_X, Positions_Y, Positions_Z, RotateY})
        LocalSave::SetList(key, std::vector<float>{});
    LocalSave::SetList(HasInitLatticeXindex, std::vector<std::int32_t>{});
    LocalSave::SetList(HasInitLatticeZindex, std::vector<std::int32_t>{});
}

// ---- Smashing ----------------------------------------------------------------------------------

void SceneMgr::SeveringRelationship(std::int32_t id, bool isGetMoney) {
    const hex::Ref<hex::GameObject>* registered = ObjInScene.Find(id);
    if (registered == nullptr) {
        hex::Log::Info("不科学啊");
        return;
    }
    // Copied, since registered points into the registry's own entry, which Remove empties.
    const hex::Ref<hex::GameObject> object = *registered;
    if (isGetMoney && object) PaySmash(*object);
    ObjInScene.Remove(id);
}

void SceneMgr::PaySmash(hex::GameObject& object) {
    const glm::vec3 position = object.transform().position();
    // The effect is shown before the mesh is looked for, so an object without a renderer still
    // gets it but pays no gold.
    if (hex::GameObject* fx = ObjectPool::Instance().Get(kSmashFxFolder, kSmashFxName, false)) {
        fx->transform().SetPosition(position);
    }
    const auto* renderer = object.GetComponentInChildren<hex::MeshRenderer>();
    if (renderer == nullptr) return;
    const float r = hex::Random::Range(0.8f, 1.2f);
    const std::int32_t money = SmashGold(renderer->localBounds().size(), r, AddGold());
    showMoney(position, money);
    CurrencyMgr& currency = CurrencyMgr::Instance();
    currency.SetGold(SaturatingAdd(currency.Gold(), money));
}

std::int32_t SceneMgr::SmashGold(const glm::vec3& meshSize, float r, float addGold) {
    // Rounding twice can change the sum. A mesh of 1 x 2 x 1.2 with r = 1 has volume 2.4, which
    // rounds to 2, and a bonus of 0.5 makes that 3; rounding only at the end would give 3.6 and so
    // 4.
    const std::int32_t base = hex::RoundToInt(((meshSize.x * meshSize.y) * meshSize.z) * r);
    return hex::RoundToInt((addGold + 1.0f) * static_cast<float>(base));
}

// ---- The interactive objects' world ------------------------------------------------------------

void SceneMgr::RecycleScenery(hex::GameObject& obj) {
    // The registry is not touched here; an object leaves it through SeveringRelationship.
    if (randomCreatMgr) {
        randomCreatMgr->Recycle(&obj);
    } else {
        hex::Destroy(&obj);
    }
}

float SceneMgr::AddGold() const {
    return CardMgr::Instance().AddGold();
}

void SceneMgr::showMoney(const glm::vec3& position, std::int32_t money) {
    BattleTextShowMgr::Instance().showMoney(position, money);
}

}  // namespace hexgame
