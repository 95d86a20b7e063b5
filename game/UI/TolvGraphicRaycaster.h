#pragma once
// The pointer hit-tester of a UI canvas: the event system's raycast, answered only for hits inside
// this canvas. Its event camera is TargetCamera; an empty one takes the scene's main camera (the
// object tagged "MainCamera") and keeps it.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hex {
class UiEventSystem;
}  // namespace hex

namespace hexgame {

class TolvGraphicRaycaster final : public hex::Component {
    HEX_COMPONENT(TolvGraphicRaycaster)

  public:
    TolvGraphicRaycaster() = default;
    TolvGraphicRaycaster(const TolvGraphicRaycaster&) = default;

    hex::Ref<hex::GameObject> TargetCamera;

    hex::GameObject* eventCamera();
    // The top-most raycast target at the screen position if it lies in this canvas, else null.
    hex::GameObject* Raycast(hex::UiEventSystem& events, const glm::vec2& screenPosition) const;

    void Fields(hex::FieldVisitor& v) override;

  private:
    static hex::GameObject* FindMainCamera();
};

}  // namespace hexgame
