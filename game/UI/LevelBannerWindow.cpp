/*
 * Shows a level announcement that animates on its own clock and closes itself. Announce opens the
 * window, fills in the label and resets the age; Update then derives scale and opacity from that
 * age alone.
 */
#include "game/UI/LevelBannerWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/UI/WindowControl.h"
#include "game/UI/WindowMgr.h"

namespace hexgame {

void LevelBannerWindow::InitCtrl() {
    txtLevel = FindControl<hex::Text>(*this, "Root/Level");
    if (hex::Transform* root = transform().Find("Root")) {
        root_ = root;
        group_ = root->gameObject().GetComponent<hex::CanvasGroup>();
    }
}

void LevelBannerWindow::Announce(std::int32_t level, const hex::Color& colour) {
    WindowMgr::Instance().OpenWindow<LevelBannerWindow>();
    LevelBannerWindow* banner = Instance();
    // The window may not have opened, so nothing is touched until that is known.
    if (banner == nullptr || !banner->hasOpen) return;
    if (banner->txtLevel) {
        banner->txtLevel->SetText("LV " + std::to_string(level));
        banner->txtLevel->SetColor(colour);
    }
    // Restarts the whole animation, also when the banner was already showing.
    banner->age_ = 0.0f;
}

void LevelBannerWindow::Update() {
    if (!hasOpen) return;
    age_ += hex::Time::unscaledDeltaTime();
    const float pop = std::min(age_ / kPopSeconds, 1.0f);
    // Overshoots a little, then settles at full size.
    const float scale = pop < 1.0f ? 0.6f + 0.6f * std::sin(pop * 2.0f) : 1.0f;
    if (root_) root_->SetLocalScale(glm::vec3(scale, scale, 1.0f));
    // Negative until 1.85 s, which the clamp turns into full opacity; it reaches 1 at 2.25 s and
    // the window closes.
    const float fade = (age_ - kPopSeconds - kStaySeconds) / kFadeSeconds;
    if (group_) group_->SetAlpha(1.0f - hex::Clamp01(fade));
    if (fade >= 1.0f) CloseWindow();
}

}  // namespace hexgame
