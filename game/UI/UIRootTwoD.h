#pragma once
// The component on the UI root the scene provides: its four layer canvases, one per WindowType,
// and the only instance for the process (a second root destroys itself). The root survives
// scene changes, so windows, which live under it, do too.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/UI/WindowInfo.h"

namespace hexgame {

class UIRootTwoD final : public hex::Component {
    HEX_COMPONENT(UIRootTwoD)

  public:
    UIRootTwoD() = default;
    UIRootTwoD(const UIRootTwoD& other) : hex::Component(other) {}

    // Null until a root has woken (and after it was destroyed).
    static UIRootTwoD* Instance() { return instance_.Get(); }

    hex::Transform* normalCanvas() const { return normalCanvas_.Get(); }
    hex::Transform* modalCanvas() const { return modalCanvas_.Get(); }
    hex::Transform* tipCanvas() const { return tipCanvas_.Get(); }
    hex::Transform* systemCanvas() const { return systemCanvas_.Get(); }
    // The canvas of the layer; null for a value outside the enumeration.
    hex::Transform* CanvasOf(WindowType type) const;

    // Re-parents the window to its layer's canvas, keeping its local transform; a type outside
    // the enumeration leaves it where it is.
    void SortWindow(hex::Transform& window, WindowType type) const;

    void Awake() override;

  private:
    static inline hex::Ref<UIRootTwoD> instance_;
    hex::Ref<hex::Transform> normalCanvas_;
    hex::Ref<hex::Transform> modalCanvas_;
    hex::Ref<hex::Transform> tipCanvas_;
    hex::Ref<hex::Transform> systemCanvas_;
};

}  // namespace hexgame
