#pragma once
// A finger's tap on a UI control where it is drawn: a press and a release on the centre of its
// screen rect, queued for the next frame's pointer phase.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace hextest {

// False when the control has no rect to tap.
inline bool QueueTap(hex::UiEventSystem& events, const hex::Component& control, int pointerId = 1) {
    hex::RectTransform* rect = hex::RectTransform::Of(control.gameObject());
    if (!rect) return false;
    const glm::vec2 centre = rect->ScreenRect().center();
    events.PointerDown(pointerId, centre);
    events.PointerUp(pointerId, centre);
    return true;
}

}  // namespace hextest
