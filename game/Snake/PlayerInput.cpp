/*
 * Holds the steering vector, limiting its turn per frame in SetInput and replacing it at once in
 * ForceSetInput.
 */
#include "game/Snake/PlayerInput.h"

#include "engine/core/Math.h"
#include "engine/loop/Time.h"
#include "game/Framework/ToolMgr.h"

namespace hexgame {

void PlayerInput::SetInput(const glm::vec3& _input, bool _isNormalize) {
    const float maxStep = hex::Time::deltaTime() * kMaxTurnDegreesPerSecond;
    glm::vec3 wanted = _input;
    // The limit is in degrees but RotateTowards takes radians. At 0.02 s it is 3.6 degrees; a
    // smaller turn takes _input whole, length included.
    if (hex::Angle(moveInput, wanted) > maxStep)
        wanted = hex::RotateTowards(moveInput, wanted, maxStep * ToolMgr::kDegToRad, 0.0f);
    ForceSetInput(wanted, _isNormalize);
}

void PlayerInput::ForceSetInput(const glm::vec3& _input, bool _isNormalize) {
    moveInput = _isNormalize ? hex::Normalize(_input) : _input;
}

glm::vec3 PlayerInput::getMoveInput(bool clearInput) {
    const glm::vec3 input = moveInput;
    if (clearInput) moveInput = glm::vec3(0.0f);
    return input;
}

}  // namespace hexgame
