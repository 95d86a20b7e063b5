/*
 * Computes each easing curve as a polynomial in t, which is used as given, without clamping.
 */
#include "engine/tween/Ease.h"

namespace hex {
namespace {
// The usual back overshoot (about 10 %).
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // The halves meet at t = 0.5, where both formulas give 0.5.
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            // At t = 0, u is -1 and the product is -1, so the result is 0.
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
    }
    return t;
}

}  // namespace hex
