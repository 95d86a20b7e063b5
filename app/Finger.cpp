/*
 * Plays one finger by turning positions and UI paths into pointer events for GameHost::Pointer.
 * Down, Move and Up keep a held finger's state, while Click sends a whole tap and leaves that
 * state alone. Positions come in with the origin at the top left and are flipped before they are
 * stored or sent.
 */
#include "app/Finger.h"

#include "app/GameHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/UI/UIRootTwoD.h"

namespace hexapp {

// On a screen 1920 high, y 1500 from the top becomes 420 from the bottom. The flip is its own
// inverse, so ToTopLeft does the same sum.
glm::vec2 Finger::ToBottomLeft(glm::vec2 topLeft) {
    return {topLeft.x, static_cast<float>(hex::UiScreen::height()) - topLeft.y};
}

glm::vec2 Finger::ToTopLeft(glm::vec2 bottomLeft) {
    return {bottomLeft.x, static_cast<float>(hex::UiScreen::height()) - bottomLeft.y};
}

void Finger::Down(glm::vec2 topLeft) {
    last_ = ToBottomLeft(topLeft);
    down_ = true;
    game_.Pointer(GameHost::PointerKind::Down, kPointerId, last_);
}

void Finger::Move(glm::vec2 topLeft) {
    last_ = ToBottomLeft(topLeft);
    game_.Pointer(GameHost::PointerKind::Move, kPointerId, last_);
}

// The release goes to last_, which is already bottom-left and must not be flipped again.
void Finger::Up() {
    down_ = false;
    game_.Pointer(GameHost::PointerKind::Up, kPointerId, last_);
}

// The canvases are searched in the order listed and the first match wins, so a path present on two
// of them yields the one on the earlier canvas.
hex::GameObject* Finger::FindUi(std::string_view path) {
    const hexgame::UIRootTwoD* root = hexgame::UIRootTwoD::Instance();
    if (!root) return nullptr;
    for (hex::Transform* canvas :
         {root->normalCanvas(), root->modalCanvas(), root->tipCanvas(), root->systemCanvas()}) {
        if (!canvas) continue;
        if (hex::Transform* found = canvas->Find(path)) return &found->gameObject();
    }
    return nullptr;
}

bool Finger::Shown(std::string_view path) {
    const hex::GameObject* object = FindUi(path);
    return object && object->activeInHierarchy();
}

bool Finger::Click(std::string_view path, std::string& error) {
    const hex::GameObject* object = FindUi(path);
    if (!object) {
        error = "no UI object at " + std::string(path);
        return false;
    }
    const auto* button = object->GetComponent<hex::Button>();
    if (!button) {
        error = std::string(path) + " is no button";
        return false;
    }
    return Click(*button, error);
}

// The finger that holds the screen (steering) stays down: a second one taps, as on a phone.
bool Finger::Click(const hex::Component& control, std::string& error) {
    const std::string& name = control.gameObject().name();
    if (!control.gameObject().activeInHierarchy()) {
        error = name + " is hidden";
        return false;
    }
    // The cast lets other components through: only a Button is asked whether it is interactable.
    const auto* button = dynamic_cast<const hex::Button*>(&control);
    if (button && !button->IsInteractable()) {
        error = name + " does not react now";
        return false;
    }
    hex::RectTransform* rect = hex::RectTransform::Of(control.gameObject());
    if (!rect) {
        error = name + " has no rect to tap";
        return false;
    }
    const glm::vec2 centre = rect->ScreenRect().center();
    // With the finger held as pointer 1 the tap goes out as pointer 2, so the hold is not released
    // by the tap's Up.
    const int tapId = down_ ? kPointerId + 1 : kPointerId;
    game_.Pointer(GameHost::PointerKind::Down, tapId, centre);
    game_.Pointer(GameHost::PointerKind::Up, tapId, centre);
    // True means both events were sent, not that the control has already reacted.
    return true;
}

}  // namespace hexapp
