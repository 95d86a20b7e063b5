#pragma once
// Steering without a touch screen: arrows or WASD hold a virtual finger. The first direction key
// puts the finger down at a fixed anchor low in the middle of the screen (where a thumb holds the
// game's joystick); the held directions keep it a fixed reach from there, diagonals normalised;
// letting go of every key lifts it. The mouse is the other finger, and only one is down at a
// time: mouse events pass through here, and whichever of the two pressed first holds the finger
// until it lifts.
//
// Positions are screen pixels, origin lower-left, y up. Both fingers use one pointer id.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/PointerEvent.h"

namespace hex {

class KeyboardJoystick {
  public:
    static constexpr int kPointerId = 0;
    // The anchor as a share of the screen (from the lower-left) and the reach as a share of its
    // height: the joystick's place and about its knob's travel on the reference layout.
    static constexpr glm::vec2 kAnchor{0.5f, 0.22f};
    static constexpr float kReach = 0.06f;

    struct Held {
        bool up = false;
        bool down = false;
        bool left = false;
        bool right = false;
        bool Any() const { return up || down || left || right; }
    };

    void SetScreen(glm::ivec2 pixels) { screen_ = pixels; }

    // A mouse event: true when it goes on to the game, false when the keys hold the finger (the
    // whole press is then dropped, up to its release).
    bool AdmitMouse(const PointerEvent& event);
    // The keys held now; appends the finger's events that follow from them.
    void Update(Held held, std::vector<PointerEvent>& out);
    // Lifts whichever finger is down (the window closes, the game must hear the release).
    void Release(std::vector<PointerEvent>& out);

    bool keysHold() const { return keysHold_; }
    bool mouseHolds() const { return mouseHolds_; }
    // Where the held keys put the finger relative to the anchor (reach pixels long, or zero).
    glm::vec2 Offset(Held held) const;

  private:
    glm::ivec2 screen_{1080, 1920};
    bool keysHold_ = false;
    bool mouseHolds_ = false;
    glm::vec2 pressedAt_{0.0f};
    glm::vec2 fingerAt_{0.0f};
};

}  // namespace hex
