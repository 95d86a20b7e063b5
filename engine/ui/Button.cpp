/*
 * Decides whether the button reacts, from its own flag, its active state and the canvas groups
 * around it.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace hex {

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(transform());
}

void Button::Fields(FieldVisitor& v) {
    v("interactable", interactable_);
}

}  // namespace hex
