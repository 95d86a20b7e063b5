/*
 * Moves objects between a queue of idle ones and the world. GetGO tries TakeIdle first and falls
 * back to CloneTemplate; Recycle checks the name, then duplicates, then the cap before queueing.
 * The queue and idleIds_ describe the same idle objects, so the paths that queue, hand out or
 * refuse an object update both.
 */
#include "game/World/ObjPool.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hexgame {

ObjPool::ObjPool(const hex::GameObject* prototype_, std::string_view poolName, hex::Transform* poolTrans_)
    // The template is only ever read (cloned); the handle type needs a mutable pointer.
    : poolTrans(poolTrans_), prototype(const_cast<hex::GameObject*>(prototype_)), PoolName(poolName) {}

hex::GameObject* ObjPool::GetGO(bool isResetPos) {
    hex::GameObject* object = TakeIdle();
    // Only a reused object is reset; a fresh clone keeps the pose it was cloned with.
    if (object != nullptr && isResetPos) {
        object->transform().SetLocalPosition(glm::vec3(0.0f));
        object->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
    if (object == nullptr) object = CloneTemplate();
    if (object == nullptr) return nullptr;
    object->SetActive(true);
    return object;
}

hex::GameObject* ObjPool::TakeIdle() {
    // Handles of destroyed objects read as null, so the loop discards them until a live object
    // turns up or the queue is empty.
    while (!objs.empty()) {
        hex::GameObject* object = objs.front().Get();
        objs.pop_front();
        if (object != nullptr) {
            // Left in the set, the id would make the object's next Recycle look like a duplicate.
            idleIds_.Erase(object->GetInstanceID());
            return object;
        }
        hex::Log::Warning("ObjPool {}: an idle object was destroyed outside the pool; dropped", PoolName);
    }
    return nullptr;
}

hex::GameObject* ObjPool::CloneTemplate() {
    const hex::GameObject* original = prototype.Get();
    if (original == nullptr) {
        hex::Log::Error("ObjPool {}: the template is gone; no object made", PoolName);
        return nullptr;
    }
    hex::GameObject* clone = hex::Scene::Current().Instantiate(*original);
    // Recycle accepts only this exact name, so a clone must carry it to be able to come back.
    clone->SetName(PoolName);
    return clone;
}

void ObjPool::Recycle(hex::GameObject* obj, bool isResetParent) {
    if (obj == nullptr) {
        hex::Log::Error("ObjPool {}: Recycle of nothing ignored", PoolName);
        return;
    }
    if (obj->name() != PoolName) {
        hex::Log::Error("{}池进行无效回收{}", PoolName, obj->name());
        hex::Destroy(obj);
        return;
    }
    // One insert both tests and marks: it fails when the id is already present.
    if (!idleIds_.Insert(obj->GetInstanceID(), true)) {
        // Queued twice it would be handed out twice, to two owners.
        hex::Log::Warning("ObjPool {}: {} is already pooled; the second Recycle is ignored", PoolName,
                          obj->GetInstanceID());
        return;
    }
    // The id was inserted just above, so refusing the object has to take it out again. With 128
    // idle, the next one is destroyed.
    if (objs.size() >= kMaxIdle) {
        idleIds_.Erase(obj->GetInstanceID());
        hex::Destroy(obj);
        return;
    }
    if (isResetParent) obj->transform().SetParent(poolTrans.Get(), true);
    obj->SetActive(false);
    objs.push_back(obj);
}

void ObjPool::Clear() {
    for (const hex::Ref<hex::GameObject>& idle : objs)
        hex::Destroy(idle.Get());
    objs.clear();
    idleIds_.Clear();
}

}  // namespace hexgame
