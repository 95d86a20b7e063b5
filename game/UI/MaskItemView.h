#pragma once
// One pooled dimming mask: placed directly behind a window while that window is open, then
// deactivated and left for the next window that needs one. Masks are never destroyed.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace hexgame {

enum class UIMaskState : std::int32_t { None = 0, Use = 1 };

class MaskItemView {
  public:
    explicit MaskItemView(hex::GameObject& itemGO);

    hex::GameObject* ItemGO() const { return itemGO_.Get(); }
    UIMaskState State() const { return state_; }

    // Takes the window's layer, becomes its sibling directly behind it, and shows.
    void SetData(hex::Transform& winTR);
    // Free again: hidden until the next SetData.
    void ClearData();

  private:
    hex::Ref<hex::GameObject> itemGO_;
    UIMaskState state_ = UIMaskState::None;
};

}  // namespace hexgame
