/*
 * Hands out scene objects by name, reusing the oldest idle one or cloning a template when none is
 * left, and takes them back through Recycle. The object's name links the two directions: a request
 * for "Hit" looks in the list "Hit(Clone)", and Recycle files an object under whatever name it
 * then has. Init has to run first, because the root it creates is the default parent and the place
 * where recycled objects are put.
 */
#include "game/Framework/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Framework/LocalAssetMgr.h"

namespace hexgame {

void ObjectPool::Init() {
    poolTrans = &hex::GameObject::Create(kRootName)->transform();
}

const std::string& ObjectPool::PoolName(std::string_view name) {
    poolNameBuffer.assign(name);
    poolNameBuffer.append(kCloneSuffix);
    // This is the shared buffer, and the next call overwrites it, so the reference must not be
    // kept across anything that may use the pool.
    return poolNameBuffer;
}

hex::GameObject* ObjectPool::GetGO(std::string_view folder, std::string_view name, hex::Transform* parent,
                                   bool isReset) {
    hex::GameObject* object = TakeIdle(poolDic, PoolName(name), parent);
    if (object == nullptr) object = CreateClone(folder, name, parent);
    if (object == nullptr) return nullptr;
    // Recycle files the object by this name, so it has to match the list searched above.
    object->SetName(PoolName(name));  // built again: a new copy's wake-up may have used the pool
    if (isReset) {
        object->transform().SetLocalPosition(glm::vec3(0.0f));
        object->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
    // Activation comes last, so a reused object is already named, parented and placed when it
    // turns active.
    object->SetActive(true);
    return object;
}

hex::GameObject* ObjectPool::TakeIdle(PoolMap& pools, std::string_view poolName, hex::Transform* parent) {
    IdleList* idle = pools.Find(poolName);
    while (idle != nullptr && !idle->empty()) {
        hex::GameObject* object = idle->front().Get();
        // The entry is removed before the test, so dead ones leave the list too and the loop ends.
        // With one destroyed object ahead of a live one, this warns once and returns the live one.
        idle->pop_front();
        if (object != nullptr) {
            object->transform().SetParent(parent, true);
            return object;
        }
        hex::Log::Warning("ObjectPool: an idle object of \"{}\" was destroyed outside the pool; dropped",
                          poolName);
    }
    return nullptr;
}

hex::GameObject* ObjectPool::CreateClone(std::string_view folder, std::string_view name,
                                         hex::Transform* parent) {
    const hex::GameObject* prototype = FindTemplate(folder, name);
    if (prototype == nullptr) return nullptr;
    return hex::Scene::Current().Instantiate(*prototype, parent);
}

const hex::GameObject* ObjectPool::FindTemplate(std::string_view folder, std::string_view name) {
    // Misses are remembered too: the loader has logged the missing template once, and a pool
    // asked every frame must not go back to the disk every frame.
    if (const hex::GameObject* const* known = GODic.Find(name)) return *known;
    const std::string path =
        folder.empty() ? std::string(name) : std::string(folder) + "/" + std::string(name);
    const hex::GameObject* prototype = LocalAssetMgr::Instance().Load_Prefab(path);
    // Stored under the bare name, as the pools are, so one name stands for one template whatever
    // the folder. A null result is stored as well.
    GODic.Put(std::string(name), prototype);
    return prototype;
}

hex::GameObject* ObjectPool::Recycle(hex::GameObject* obj, bool isResetParent) {
    if (obj == nullptr) {
        hex::Log::Error("ObjectPool: Recycle of nothing ignored");
        return nullptr;
    }
    poolDic.GetOrAdd(obj->name()).push_back(obj);
    // Without the reset the idle object stays under its current parent and is destroyed along with
    // it; TakeIdle then drops the entry.
    if (isResetParent) obj->transform().SetParent(PoolTrans(), true);
    obj->SetActive(false);
    return obj;
}

std::size_t ObjectPool::IdleCount(std::string_view poolName) const {
    // Find adds no list for an unknown name. Entries of destroyed objects stay in the list until
    // TakeIdle reaches them.
    const IdleList* idle = poolDic.Find(poolName);
    return idle == nullptr ? 0 : idle->size();
}

}  // namespace hexgame
