#pragma once
// The steering direction of the snake. Its length is the speed factor: the head moves
// Speed x |moveInput| units per second. The battle screen turns it toward the joystick every
// frame, at most 180 degrees per second, so the heading never snaps however fast the thumb moves.
#include <glm/vec3.hpp>

#include "game/Framework/Singleton.h"

namespace hexgame {

class PlayerInput : public Singleton<PlayerInput> {
  public:
    static constexpr float kMaxTurnDegreesPerSecond = 180.0f;

    PlayerInput() = default;

    glm::vec3 moveInput{0.0f, 0.0f, 1.0f};

    // Turns moveInput toward _input by at most this frame's share of the turn limit (keeping
    // moveInput's length while turning), normalised afterwards when asked.
    void SetInput(const glm::vec3& _input, bool _isNormalize);
    // Takes _input as it is (normalised when asked), without the turn limit.
    void ForceSetInput(const glm::vec3& _input, bool _isNormalize);
    // moveInput; with clearInput it is zeroed after reading.
    glm::vec3 getMoveInput(bool clearInput);
};

}  // namespace hexgame
