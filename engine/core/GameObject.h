#pragma once
// A named scene object with a layer, an active flag, a transform and components. Owned by its
// scene; hold a Ref<GameObject> to refer to one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace hex {

class Scene;

class GameObject final : public Object {
  public:
    ~GameObject() override;

    // Creates a root object in the current scene (or under parent, in the parent's scene).
    static GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr);
    // The first active object found at a path of names ("a/b/c") from the current scene's roots.
    static GameObject* Find(std::string_view path);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayer(std::string_view layerName);
    const std::string& LayerName() const;

    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        }
    }
    // Searches this object, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The hooks (kHook...) that any of its components overrides, kept as components come and go.
    std::uint32_t HookUnion() const { return hookUnion_; }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject(Scene& scene, std::string_view name);
    void Hold(std::unique_ptr<Component> component);
    void RecountHooks();

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t hookUnion_ = 0;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the object joins its scene's hierarchy
    bool pendingDestroy_ = false;
    bool dontDestroyOnLoad_ = false;
    std::size_t sceneIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (Transform* child : transform_->children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children()) {
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
Object* ResolveRefAs(GameObject& gameObject) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return &gameObject;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &gameObject.transform();
    } else {
        return gameObject.GetComponent<T>();
    }
}

}  // namespace hex
