#pragma once
// A singleton that is a component on a scene object. Instance() finds the active component of
// class T in the current scene, or creates a scene object named after the class carrying one.
// The creation step (Awake) destroys any second component of the class, with its scene object;
// a subclass may replace that step (Launch does).
//
// The stored instance is a handle, so a destroyed component (a scene torn down) is found or
// created anew on the next call instead of being handed out dangling.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace hexgame {

template <class T>
class SingletonMonoBehavior : public hex::Component {
  public:
    static T& Instance() {
        if (T* stored = _Instance.Get()) return *stored;
        if (T* found = hex::Scene::Current().FindObjectOfType<T>()) {
            _Instance = found;
            return *found;
        }
        hex::GameObject* holder = hex::GameObject::Create(T::kTypeName);
        T* created = holder->template AddComponent<T>();  // its Awake may store it already
        _Instance = created;
        return *created;
    }

    void Awake() override {
        if (&Instance() == static_cast<T*>(this)) return;
        hex::Log::Warning("has instance destory {}", T::kTypeName);
        hex::Destroy(&gameObject());
    }

  protected:
    SingletonMonoBehavior() = default;

  private:
    static inline hex::Ref<T> _Instance;
};

}  // namespace hexgame
