/*
 * Merges keyboard steering and the mouse into one virtual finger. AdmitMouse filters mouse events
 * and Update turns held keys into Down, Move and Up events; the flags keysHold_ and mouseHolds_
 * are never both set, which keeps the two sources apart.
 */
#include "engine/platform/KeyboardJoystick.h"

#include <glm/geometric.hpp>

namespace hex {

bool KeyboardJoystick::AdmitMouse(const PointerEvent& event) {
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            // A refused Down leaves mouseHolds_ false, so its Moves and its Up are refused as
            // well, even if the keys let go meanwhile.
            if (keysHold_ || mouseHolds_) return false;
            mouseHolds_ = true;
            break;
        case PointerEvent::Kind::Move:
            if (!mouseHolds_) return false;
            break;
        case PointerEvent::Kind::Up:
            if (!mouseHolds_) return false;
            mouseHolds_ = false;
            break;
    }
    fingerAt_ = event.position;
    return true;
}

glm::vec2 KeyboardJoystick::Offset(Held held) const {
    const glm::vec2 direction{(held.right ? 1.0f : 0.0f) - (held.left ? 1.0f : 0.0f),
                              (held.up ? 1.0f : 0.0f) - (held.down ? 1.0f : 0.0f)};
    // Opposite keys cancel out; returning here avoids normalising a zero vector.
    if (direction == glm::vec2(0.0f)) return direction;
    return glm::normalize(direction) * (kReach * static_cast<float>(screen_.y));
}

void KeyboardJoystick::Update(Held held, std::vector<PointerEvent>& out) {
    if (mouseHolds_) return;
    if (!held.Any()) {
        if (keysHold_) Release(out);
        return;
    }
    if (!keysHold_) {
        keysHold_ = true;
        pressedAt_ = kAnchor * glm::vec2(screen_);
        fingerAt_ = pressedAt_;
        out.push_back({PointerEvent::Kind::Down, kPointerId, fingerAt_});
    }
    // On a 1080 x 1920 screen the reach is 0.06 * 1920 = 115.2 pixels; up and right together move
    // about 81.5 on each axis.
    const glm::vec2 at = pressedAt_ + Offset(held);
    if (at == fingerAt_) return;
    fingerAt_ = at;
    out.push_back({PointerEvent::Kind::Move, kPointerId, fingerAt_});
}

void KeyboardJoystick::Release(std::vector<PointerEvent>& out) {
    if (!keysHold_ && !mouseHolds_) return;
    keysHold_ = mouseHolds_ = false;
    out.push_back({PointerEvent::Kind::Up, kPointerId, fingerAt_});
}

}  // namespace hex
