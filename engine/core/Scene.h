#pragma once
// Owns the game objects of one world, runs their hooks, and defers destruction to the end of the
// frame. A "storage" scene holds objects that never wake (loaded templates); Instantiate copies
// from any scene into this one.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace hex {

class Scene {
  public:
    enum class Kind { Live, Storage };

    explicit Scene(Kind kind = Kind::Live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that GameObject::Create and Instantiate use by default: the newest live scene.
    static Scene& Current();
    static bool HasCurrent();

    bool IsLive() const { return kind_ == Kind::Live; }

    GameObject* CreateObject(std::string_view name, Transform* parent = nullptr);
    // Deep copy of a hierarchy (from any scene) with its components; handles that pointed inside
    // the original point inside the copy. The copy's root is named original name + "(Clone)".
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool keepWorld = false);
    GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);

    // A scene's layout is a template whose children are the scene's roots: each child is copied
    // in as a root under its own name (no "(Clone)"), in order, and wakes.
    void LoadRootsFrom(const GameObject& layout);

    // Deferred to FlushDestroyed; destroying twice, or something already gone, is harmless.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void FlushDestroyed();

    // Keeps a root object (and its hierarchy) through UnloadNonPersistent.
    void DontDestroyOnLoad(GameObject* object);
    // Destroys every root that was not kept, at once (a scene change).
    void UnloadNonPersistent();

    // Root transforms in sibling order.
    const std::vector<Transform*>& Roots() const { return roots_; }
    std::vector<Transform*>& RootTransforms() { return roots_; }
    std::size_t ObjectCount() const { return objects_.size(); }
    GameObject* FindByPath(std::string_view path) const;

    // The first active and enabled component of the class, walking roots in order, depth first.
    template <class T>
    T* FindObjectOfType() const {
        for (Transform* root : roots_) {
            if (T* found = FindEnabledIn<T>(root->gameObject())) return found;
        }
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const {
        for (Transform* root : roots_)
            CollectEnabledIn<T>(root->gameObject(), out);
    }

    // Frame phases, called by the frame loop.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    // Bookkeeping used by GameObject, Transform and Component.
    void OnHierarchyActiveChanged(GameObject& object);
    void OnRootChanged(GameObject& object, bool isRoot);
    void OnComponentAdded(Component& component);
    void OnComponentEnabledChanged(Component& component);

  private:
    enum TickList { kTickUpdate = 0, kTickLate = 1, kTickFixed = 2 };

    template <class T>
    static T* FindEnabledIn(GameObject& object) {
        if (!object.activeInHierarchy()) return nullptr;
        for (const auto& c : object.components()) {
            auto* typed = dynamic_cast<T*>(c.get());
            if (typed && c->enabled()) return typed;
        }
        for (Transform* child : object.transform().children()) {
            if (T* found = FindEnabledIn<T>(child->gameObject())) return found;
        }
        return nullptr;
    }
    template <class T>
    static void CollectEnabledIn(GameObject& object, std::vector<T*>& out) {
        if (!object.activeInHierarchy()) return;
        for (const auto& c : object.components()) {
            auto* typed = dynamic_cast<T*>(c.get());
            if (typed && c->enabled()) out.push_back(typed);
        }
        for (Transform* child : object.transform().children())
            CollectEnabledIn<T>(child->gameObject(), out);
    }

    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void WakeAndEnable(Component& component);
    void GoLive(Component& component);
    void GoIdle(Component& component);
    void AddTick(Component& component, TickList list);
    void RemoveTick(Component& component, TickList list);
    void Tick(TickList list, void (Component::*hook)());
    void Compact(TickList list);
    void TearDown(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    GameObject* CloneDormant(const GameObject& original, Transform* parent, bool keepWorld);
    GameObject* CloneHierarchy(const GameObject& original, Transform* parent,
                               std::vector<std::pair<Object*, Object*>>& map);

    Kind kind_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> ticks_[3];
    bool tickDirty_[3] = {false, false, false};
    std::vector<Ref<Component>> startQueue_;  // handles: a destroyed entry reads absent
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    Scene* previousCurrent_ = nullptr;
};

// Shorthands on the current scene, as game code writes them.
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return Scene::Current().Instantiate(original, parent);
}
inline void Destroy(GameObject* object) {
    if (object) object->scene().Destroy(object);
}
inline void Destroy(Component* component) {
    if (component) component->gameObject().scene().Destroy(component);
}

}  // namespace hex
