/*
 * Sets the local scale and the local rotation once, in Awake.
 */
#include "game/World/StripeRandomProxy.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace hexgame {

void StripeRandomProxy::Awake() {
    const float a = hex::Random::Range(kMinScale, kMaxScale);
    const float b = hex::Random::Range(kMinScale, kMaxScale);
    transform().SetLocalScale({a, 1.0f, b});
    // The integer bounds draw a whole number of degrees; the cast only follows the draw.
    transform().SetLocalRotation(hex::Euler(0.0f, static_cast<float>(hex::Random::Range(0, 360)), 0.0f));
}

}  // namespace hexgame
