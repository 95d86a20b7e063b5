#pragma once
// The framework's named pool of scene objects made from templates. A pooled object is an
// ordinary object named after its pool: template name + "(Clone)". Idle objects are inactive and
// sit in their pool's list; an object handed out is active and in no list. Each pool is first in,
// first out: Get hands out the object given back earliest.
//
// Templates are loaded once ("Prefab/" + name, or "Prefab/" + folder + "/" + name) and kept for
// the process. Like the pool it replaces, this one trusts its callers: an object given back
// twice sits twice in its list, and a renamed object goes to the pool of its new name. An idle
// object destroyed behind the pool's back is dropped (with a warning) instead of handed out.
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Framework/IdleQueue.h"
#include "game/Framework/OrderedMap.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class ObjectPool : public Singleton<ObjectPool> {
  public:
    static constexpr std::string_view kRootName = "Pool";
    static constexpr std::string_view kCloneSuffix = "(Clone)";

    ObjectPool() = default;

    // Creates the scene object "Pool", parent of idle objects. Called once, before any manager
    // takes objects.
    void Init();

    // An object of the template, active, under the pool root or the given parent. With isReset
    // its local position and rotation are zeroed; otherwise a reused object keeps its world
    // position. Null when the template cannot be loaded (the loader has logged it).
    //
    // The flag is a bool and nothing else: a text must never turn into it (Get("FX", "Hit") is a
    // folder and a name, not a name and a flag).
    template <std::same_as<bool> Flag = bool>
    hex::GameObject* Get(std::string_view name, Flag isReset = false) {
        return GetGO({}, name, PoolTrans(), isReset);
    }
    template <std::same_as<bool> Flag = bool>
    hex::GameObject* Get(std::string_view name, hex::Transform* parent, Flag isReset = false) {
        return GetGO({}, name, parent, isReset);
    }
    template <std::same_as<bool> Flag = bool>
    hex::GameObject* Get(std::string_view folder, std::string_view name, Flag isReset = false) {
        return GetGO(folder, name, PoolTrans(), isReset);
    }
    template <std::same_as<bool> Flag = bool>
    hex::GameObject* Get(std::string_view folder, std::string_view name, hex::Transform* parent,
                         Flag isReset = false) {
        return GetGO(folder, name, parent, isReset);
    }

    // Gives the object back to the pool of its current name, inactive; with isResetParent it
    // moves under the pool root, keeping its world position. Returns the object.
    hex::GameObject* Recycle(hex::GameObject* obj, bool isResetParent);

    // The typed variant over its own lists: an object of the template (active) and its component
    // T, and the way back. Not used by the game.
    template <class T>
    T* GetObj(std::string_view folder, std::string_view name) {
        hex::GameObject* object = TakeIdle(allPoolDic, PoolName(name), PoolTrans());
        if (object == nullptr) object = CreateClone(folder, name, PoolTrans());
        if (object == nullptr) return nullptr;
        object->SetActive(true);
        return object->GetComponent<T>();
    }
    template <class T>
    void RecycleObj(T* component) {
        if (component == nullptr) return;
        hex::GameObject& object = component->gameObject();
        allPoolDic.GetOrAdd(object.name()).push_back(&object);
        object.SetActive(false);
    }

    // Empties the typed variant's lists; the named pools and templates stay.
    void Clear() { allPoolDic.Clear(); }

    hex::Transform* PoolTrans() const { return poolTrans.Get(); }
    hex::Transform* GetTrans() const { return poolTrans.Get(); }

    // Idle objects waiting in the pool of that name (tests and diagnostics).
    std::size_t IdleCount(std::string_view poolName) const;
    // Every idle entry of every list, named and typed: fn(poolName, const Ref<GameObject>&)
    // (diagnostics; an entry reads absent when its object was destroyed behind the pool's back).
    template <class Fn>
    void ForEachIdle(Fn&& fn) const {
        for (const PoolMap* pools : {&poolDic, &allPoolDic})
            for (const auto& entry : *pools) {
                // A plain reference: clang 14 lambdas cannot capture structured bindings.
                const std::string& name = entry.first;
                entry.second.ForEach([&](const hex::Ref<hex::GameObject>& object) { fn(name, object); });
            }
    }

  private:
    using IdleList = IdleQueue;
    using PoolMap = OrderedMap<std::string, IdleList>;

    // name + "(Clone)", built in a buffer kept across calls so a lookup allocates nothing.
    const std::string& PoolName(std::string_view name);
    hex::GameObject* GetGO(std::string_view folder, std::string_view name, hex::Transform* parent,
                           bool isReset);
    // The oldest idle object of the pool, moved under the parent; null when the pool is empty.
    static hex::GameObject* TakeIdle(PoolMap& pools, std::string_view poolName, hex::Transform* parent);
    hex::GameObject* CreateClone(std::string_view folder, std::string_view name, hex::Transform* parent);
    const hex::GameObject* FindTemplate(std::string_view folder, std::string_view name);

    PoolMap poolDic;
    OrderedMap<std::string, const hex::GameObject*> GODic;
    PoolMap allPoolDic;
    hex::Ref<hex::Transform> poolTrans;
    std::string poolNameBuffer;
};

}  // namespace hexgame
