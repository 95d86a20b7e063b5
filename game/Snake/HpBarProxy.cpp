/*
 * Shows a bar for a short time after a refresh and eases its fill image toward a goal. Refresh
 * sets the goal and restarts the clock; Update advances that clock, which serves both as the
 * display timer and as the blend factor. Without a fill image the bar still shows, turns and
 * hides, and only the fill steps are skipped.
 */
#include "game/Snake/HpBarProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/loop/Time.h"
#include "game/Framework/Util.h"
#include "game/Snake/CameraMgr.h"

namespace hexgame {

void HpBarProxy::Awake() {
    hpImage = Util::GetChildControl<hex::Image>(gameObject(), kFillChild);
    if (!hpImage) {
        hex::Log::Warning("HpBarProxy on \"{}\": no image on the child \"{}\"; the bar shows no fill",
                          gameObject().name(), kFillChild);
        return;
    }
    hpImage->SetFillAmount(1.0f);
}

void HpBarProxy::Update() {
    time += hex::Time::deltaTime();
    FaceCamera();
    // The easing below still runs in the frame that hides the bar. The time is then past 1, so the
    // fill lands on its goal before the updates stop.
    if (time > StopShowTime) gameObject().SetActive(false);
    EaseFill();
}

void HpBarProxy::FaceCamera() {
    const glm::vec3 look = CameraMgr::Instance().GetLookDir();
    transform().LookAt(transform().position() + look, glm::vec3(0.0f, 1.0f, 0.0f));
}

void HpBarProxy::EaseFill() {
    hex::Image* image = hpImage.Get();
    if (image == nullptr) return;
    const float fill = image->fillAmount();
    if (fill == GoalFillAmount) return;
    // Blended as from * (1 - t) + to * t, which lands exactly on the goal at t = 1.
    const float t = hex::Clamp01(time);
    // The blend starts from the current fill, not from the one at Refresh, so the steps compound.
    // From 1.0 toward 0.5, a time of 0.1 gives 0.95, and 0.2 in the next frame gives 0.86.
    image->SetFillAmount(fill * (1.0f - t) + GoalFillAmount * t);
}

void HpBarProxy::Init(hex::Transform* parent, const glm::vec3& offset) {
    transform().SetParent(parent, true);
    transform().SetLocalPosition(offset);
    gameObject().SetActive(false);
}

void HpBarProxy::Refresh(float HpProcess, bool isShow) {
    GoalFillAmount = HpProcess;
    if (!isShow) {
        // A bar already on screen keeps its running clock here, so it still hides on time.
        if (hex::Image* image = hpImage.Get()) image->SetFillAmount(HpProcess);
        return;
    }
    gameObject().SetActive(true);
    time = 0.0f;
}

void HpBarProxy::Switch() {
    gameObject().SetActive(!gameObject().activeSelf());
}

bool HpBarProxy::IsShown() const {
    return gameObject().activeSelf();
}

float HpBarProxy::FillAmount() const {
    const hex::Image* image = hpImage.Get();
    return image != nullptr ? image->fillAmount() : 1.0f;
}

}  // namespace hexgame
