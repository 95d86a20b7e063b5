#pragma once
// A behaviour attached to a game object. The scene calls a component only for the hooks its
// class overrides (found at compile time by HEX_COMPONENT), so idle components cost nothing.
//
// Hook order: Awake when the component first exists on an active object; OnEnable on every
// activation; Start before its first Update or FixedUpdate; then Update, LateUpdate, FixedUpdate
// and the trigger hooks; OnDisable on deactivation; OnDestroy when it is destroyed (only if it
// woke). Activation runs parents first, deactivation children first.
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"

namespace hex {

class Collider;
class GameObject;
class Scene;
class Transform;

enum HookBit : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
    kHookTriggerEnter = 1u << 3,
    kHookTriggerStay = 1u << 4,
    kHookTriggerExit = 1u << 5,
};

class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    virtual std::string_view TypeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual std::uint32_t HookMask() const = 0;
    // HookMask, kept when the component is attached to its object: read without a virtual call.
    std::uint32_t Hooks() const { return hooks_; }
    // Names the serialised fields (see FieldVisitor). The base has none.
    virtual void Fields(FieldVisitor&) {}
    // Called once a template has filled the fields: repair values that cannot stand (a negative
    // size, an unknown mesh), logging each with the source (the template's resource path).
    virtual void OnFieldsRead(std::string_view /*source*/) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  protected:
    Component() = default;
    // A copy takes the original's settings, never its place in a scene.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    std::uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // enabled on an active object: OnEnable ran, OnDisable has not
    bool queuedForStart_ = false;
    bool pendingDestroy_ = false;
    int tickIndex_[3] = {-1, -1, -1};
};

// Builds the hook mask of a class from the types of its hook members: a hook the class (or a
// base between it and Component) overrides has a member pointer type of that class.
template <class U, class L, class F, class TE, class TS, class TX>
constexpr std::uint32_t HookMaskFrom() {
    std::uint32_t mask = 0;
    if (!std::is_same_v<U, void (Component::*)()>) mask |= kHookUpdate;
    if (!std::is_same_v<L, void (Component::*)()>) mask |= kHookLateUpdate;
    if (!std::is_same_v<F, void (Component::*)()>) mask |= kHookFixedUpdate;
    if (!std::is_same_v<TE, void (Component::*)(Collider&)>) mask |= kHookTriggerEnter;
    if (!std::is_same_v<TS, void (Component::*)(Collider&)>) mask |= kHookTriggerStay;
    if (!std::is_same_v<TX, void (Component::*)(Collider&)>) mask |= kHookTriggerExit;
    return mask;
}

}  // namespace hex

// Put in the public part of every concrete component class.
#define HEX_COMPONENT(Type)                                                                           \
  public:                                                                                             \
    static constexpr std::string_view kTypeName = #Type;                                              \
    std::string_view TypeName() const override {                                                      \
        return kTypeName;                                                                             \
    }                                                                                                 \
    std::unique_ptr<::hex::Component> Clone() const override {                                        \
        return std::make_unique<Type>(*this);                                                         \
    }                                                                                                 \
    std::uint32_t HookMask() const override {                                                         \
        return ::hex::HookMaskFrom<decltype(&Type::Update), decltype(&Type::LateUpdate),              \
                                   decltype(&Type::FixedUpdate), decltype(&Type::OnTriggerEnter),     \
                                   decltype(&Type::OnTriggerStay), decltype(&Type::OnTriggerExit)>(); \
    }
