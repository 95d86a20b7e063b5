/*
 * Hands one mask object from window to window by changing its parent and sibling order; if the
 * object is gone, both methods leave it alone.
 */
#include "game/UI/MaskItemView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace hexgame {

MaskItemView::MaskItemView(hex::GameObject& itemGO) : itemGO_(&itemGO) {}

void MaskItemView::SetData(hex::Transform& winTR) {
    hex::GameObject* mask = itemGO_.Get();
    if (!mask) return;
    mask->SetLayer(winTR.gameObject().layer());
    mask->SetName("Mask");
    mask->transform().SetParent(winTR.parent(), false);
    // A window at index 2 gives that place to the mask and asks for 3 itself, as later siblings
    // draw on top.
    const int index = winTR.GetSiblingIndex();
    mask->transform().SetSiblingIndex(index);
    winTR.SetSiblingIndex(index + 1);
    state_ = UIMaskState::Use;
    mask->SetActive(true);
}

void MaskItemView::ClearData() {
    state_ = UIMaskState::None;
    if (hex::GameObject* mask = itemGO_.Get()) mask->SetActive(false);
}

}  // namespace hexgame
