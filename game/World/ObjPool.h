#pragma once
// The spawner's pool of one scenery template. Every object of the pool carries the pool's name
// exactly; idle objects are inactive and wait in a first-in first-out queue, so the object given
// back earliest is handed out first. The pool grows by cloning its template when the queue is
// empty, and holds at most kMaxIdle idle objects: a group that disperses into other templates'
// objects (DispersedProxy) hands them more than they give out, and over a long level that would
// pile up without end. Beyond the cap a given-back object is destroyed.
//
// Not the framework's ObjectPool (enemies, projectiles, effects): this one is per template,
// owned by the spawner of the current scene, and strict about names.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/IntHashMap.h"
#include "engine/core/Ref.h"
#include "engine/core/RingQueue.h"
#include "engine/core/Transform.h"

namespace hexgame {

class ObjPool {
  public:
    // More idle objects of one template than a screenful of scenery ever needs at once.
    static constexpr std::size_t kMaxIdle = 128;

    // poolTrans, when given, becomes the parent of objects recycled with isResetParent.
    ObjPool(const hex::GameObject* prototype, std::string_view poolName, hex::Transform* poolTrans);

    // The oldest idle object, or a fresh clone of the template renamed to PoolName; active. With
    // isResetPos a reused object gets local position and Euler angles zero. Null (logged) when
    // the template is gone.
    hex::GameObject* GetGO(bool isResetPos);
    // Pools an object named PoolName exactly (inactive, under poolTrans with isResetParent);
    // anything else is logged and destroyed, and so is one beyond kMaxIdle. An object already
    // idle here is not queued again.
    void Recycle(hex::GameObject* obj, bool isResetParent);
    // Destroys every idle object.
    void Clear();

    const hex::GameObject* Prototype() const { return prototype.Get(); }
    std::size_t IdleCount() const { return objs.size(); }

    hex::RingQueue<hex::Ref<hex::GameObject>> objs;
    hex::Ref<hex::Transform> poolTrans;
    // Held by handle: a template unloaded behind the pool's back reads as absent, not dangling.
    hex::Ref<hex::GameObject> prototype;
    std::string PoolName;

  private:
    hex::GameObject* TakeIdle();
    hex::GameObject* CloneTemplate();

    // Instance ids of the queued objects: a second Recycle of the same object is caught in one
    // probe, however long the queue.
    hex::IntHashMap<bool> idleIds_;
};

}  // namespace hexgame
