/*
 * Adds the frame's game time to the canvas group's alpha or subtracts it, turning round at 1 and
 * 0.
 */
#include "game/UI/BloodVolumeWindow.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Framework/Util.h"

namespace hexgame {

void BloodVolumeWindow::InitCtrl() {
    Blood = Util::GetChildControl<hex::CanvasGroup>(gameObject(), "Root");
    if (!Blood) hex::Log::Error("BloodVolumeWindow: the window template has no canvas group at \"Root\"");
}

void BloodVolumeWindow::Update() {
    if (!Blood) return;
    const float t = hex::Time::deltaTime();
    if (isUp) {
        Blood->SetAlpha(Blood->alpha() + t);
        // The new direction counts from the next frame, as this frame's step is already applied.
        if (Blood->alpha() >= 1.0f) isUp = false;
    } else {
        Blood->SetAlpha(Blood->alpha() - t);
        if (Blood->alpha() <= 0.0f) isUp = true;
    }
}

}  // namespace hexgame
