#include "game/Snake/HpBarProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Framework/Util.h"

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

void HpBarProxy::Init(hex::Transform* parent, const glm::vec3& offset) {
    transform().SetParent(parent, true);
    transform().SetLocalPosition(offset);
    gameObject().SetActive(false);
}

void HpBarProxy::Refresh(float HpProcess, bool isShow) {
    GoalFillAmount = HpProcess;
    if (!isShow) {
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
