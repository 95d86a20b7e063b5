/*
 * Builds objects with their transform, holds their components and reports changes to the scene.
 * Each component, the transform included, goes through Hold, which keeps the cached hook masks in
 * step. Create and Find go through a scene, while SetActive and AttachComponent change the object
 * first and then notify its scene.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"

namespace hex {

GameObject::GameObject(Scene& scene, std::string_view name) : Object(name), scene_(&scene) {
    auto transform = std::make_unique<Transform>();
    // Wired by hand rather than through AttachComponent, so the scene gets no OnComponentAdded
    // call for the transform.
    transform->gameObject_ = this;
    transform_ = transform.get();
    Hold(std::move(transform));
}

void GameObject::Hold(std::unique_ptr<Component> component) {
    component->hooks_ = component->HookMask();
    hookUnion_ |= component->hooks_;
    components_.push_back(std::move(component));
}

// Rebuilt from zero, as a bit cannot simply be cleared while another component may share it.
void GameObject::RecountHooks() {
    hookUnion_ = 0;
    for (const auto& component : components_)
        hookUnion_ |= component->hooks_;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : Scene::Current();
    return scene.CreateObject(name, parent);
}

GameObject* GameObject::Find(std::string_view path) {
    if (!Scene::HasCurrent()) return nullptr;
    GameObject* found = Scene::Current().FindByPath(path);
    // An inactive match gives null, as does having no current scene.
    return found && found->activeInHierarchy() ? found : nullptr;
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    // The physics files colliders by layer: the stamp tells it to read this object again.
    transform_->Touch();
}

void GameObject::SetLayer(std::string_view layerName) {
    SetLayer(Layers::NameToLayer(layerName));
}

const std::string& GameObject::LayerName() const {
    return Layers::LayerToName(layer_);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->OnHierarchyActiveChanged(*this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* added = component.get();
    added->gameObject_ = this;
    Hold(std::move(component));
    scene_->OnComponentAdded(*added);
    return added;
}

}  // namespace hex
