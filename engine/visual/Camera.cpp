/*
 * Marks the camera's transform as following the fixed steps, lists its template fields and
 * replaces values that no perspective projection can use.
 */
#include "engine/visual/Camera.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace hex {

void Camera::Awake() {
    transform().SetFollowsSteps(true);
}

void Camera::Fields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    v("nearClip", nearClip);
    v("farClip", farClip);
    v("backgroundColor", backgroundColor);
}

void Camera::OnFieldsRead(std::string_view source) {
    // The isfinite test is needed for NaN, which would pass both range comparisons.
    if (!std::isfinite(fieldOfView) || fieldOfView <= 0.0f || fieldOfView >= 180.0f) {
        Log::Error("Template {}: Camera fieldOfView must be degrees in (0, 180), got {}; {} is used", source,
                   fieldOfView, kDefaultFieldOfView);
        fieldOfView = kDefaultFieldOfView;
    }
    if (!std::isfinite(nearClip) || nearClip <= 0.0f) {
        Log::Error("Template {}: Camera nearClip must be > 0, got {}; {} is used", source, nearClip,
                   kDefaultNearClip);
        nearClip = kDefaultNearClip;
    }
    if (!std::isfinite(farClip) || farClip <= nearClip) {
        // nearClip is already corrected here, so the fallback can build on it. The default alone
        // could lie in front of a distant near plane: nearClip 400 with farClip 100 gives max(500,
        // 800) = 800.
        const float fallback = std::fmax(kDefaultFarClip, nearClip * 2.0f);
        Log::Error("Template {}: Camera farClip must be beyond nearClip ({}), got {}; {} is used", source,
                   nearClip, farClip, fallback);
        farClip = fallback;
    }
}

}  // namespace hex
