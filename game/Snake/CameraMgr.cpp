/*
 * Reads a viewing direction once from the camera's placement, as two angles and a distance, and
 * rebuilds the camera's position from them each frame. SetFocusAngel fills the angles and
 * baseDistance; LateUpdate then lets SetHightSlow adjust the distance and Adsorption place the
 * camera around the goal. GetLookDir is the inverse of SetFocusAngel, so at the authored distance
 * it gives back the authored offset.
 */
#include "game/Snake/CameraMgr.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/loop/Time.h"
#include "game/Snake/PlayerMgr.h"

namespace hexgame {
namespace {

constexpr float kPi = 3.1415927f;

// asin and acos of a ratio that rounding may have pushed just past +-1.
float SafeAsin(float ratio) {
    return std::asin(hex::Clamp(ratio, -1.0f, 1.0f));
}
float SafeAcos(float ratio) {
    return std::acos(hex::Clamp(ratio, -1.0f, 1.0f));
}

}  // namespace

float CameraMgr::GetAngle2Radian(float angle) {
    return angle * kPi / 180.0f;
}

float CameraMgr::GetRadian2Angle(float Radian) {
    return Radian * 180.0f / kPi;
}

void CameraMgr::Awake() {
    SingletonMonoBehavior<CameraMgr>::Awake();
    // Only an unset reference is filled, so a camera named by the scene is kept.
    if (!m_trans) m_trans = &transform();
}

hex::Transform& CameraMgr::CameraTransform() {
    if (hex::Transform* camera = m_trans.Get()) return *camera;
    return transform();
}

void CameraMgr::SetFocusAngel(const glm::vec3& p) {
    const glm::vec3 placed = CameraTransform().position();
    glm::vec3 o = placed - p;
    float length = hex::Magnitude(o);
    // The finite test also catches NaN, which the length comparison would let through. Past this
    // block the length is well above zero, so the division by distance below is sound.
    if (!std::isfinite(length) || length < hex::kVectorEpsilon) {
        hex::Log::Error(
            "CameraMgr: the camera at ({}, {}, {}) gives no viewing direction toward its focus ({}, {}, {}); "
            "the default offset ({}, {}, {}) is used",
            placed.x, placed.y, placed.z, p.x, p.y, p.z, kFallbackOffset.x, kFallbackOffset.y,
            kFallbackOffset.z);
        o = kFallbackOffset;
        length = hex::Magnitude(o);
    }
    distance = baseDistance = length;
    vAngle = GetRadian2Angle(SafeAsin(o.y / distance));
    const float m = hex::Magnitude(glm::vec3(o.x, 0.0f, o.z));
    // Straight above (or below) the focus every horizontal angle gives the same offset.
    if (m < hex::kVectorEpsilon) {
        hAngle = 0.0f;
        return;
    }
    // The arc cosine covers only 0 to 180 degrees, so the sign of x picks the side. An offset with
    // x = -3 and z = 4 has m = 5: acos(0.8) gives about 36.9, and the negative x turns it into
    // -36.9.
    hAngle = GetRadian2Angle(SafeAcos(o.z / m));
    if (SafeAsin(o.x / m) < 0.0f) hAngle = -hAngle;
}

void CameraMgr::SetHightSlow() {
    SetHightSlow(PlayerMgr::Instance().MaxLV());
}

void CameraMgr::SetHightSlow(int maxLV) {
    // Level 3 gives the authored distance. With a base of 20, level 5 gives a factor of 1.2 and a
    // target of 24.
    const float target = baseDistance * (0.7f + 0.1f * static_cast<float>(maxLV));
    const float step = hex::Time::deltaTime();
    // A target nearer than the current distance makes the difference negative, so it takes the
    // other branch and is reached at once, as is one less than a step away.
    if (target - distance > step) {
        distance += step;
    } else {
        distance = target;
    }
}

glm::vec3 CameraMgr::GetLookDir() const {
    const float h = GetAngle2Radian(hAngle);
    const float v = GetAngle2Radian(vAngle);
    return {distance * std::cos(v) * std::sin(h), distance * std::sin(v),
            distance * std::cos(v) * std::cos(h)};
}

void CameraMgr::Adsorption(const glm::vec3& targetPos) {
    hex::Transform& camera = CameraTransform();
    camera.SetPosition(targetPos + GetLookDir());
    camera.LookAt(targetPos, glm::vec3(0.0f, 1.0f, 0.0f));
}

void CameraMgr::SetFocusGoal(hex::Transform* _focus) {
    FocusGoal = _focus;
}

void CameraMgr::LateUpdate() {
    // The distance comes first because Adsorption places the camera through GetLookDir, which uses
    // it. It keeps adjusting even while there is no goal to follow.
    SetHightSlow();
    if (hex::Transform* goal = FocusGoal.Get()) Adsorption(goal->position());
}

void CameraMgr::Fields(hex::FieldVisitor& v) {
    v("m_trans", m_trans);
    v("hAngle", hAngle);
    v("vAngle", vAngle);
    v("baseDistance", baseDistance);
    v("distance", distance);
    v("FocusGoal", FocusGoal);
}

void CameraMgr::OnFieldsRead(std::string_view source) {
    auto repair = [source](std::string_view field, float& value) {
        // Written as a test for good values, so NaN, which fails the comparison, is replaced by 0
        // too.
        if (value >= 0.0f) return;
        hex::Log::Error("Template {}: CameraMgr field \"{}\" is negative ({}); 0 is used", source, field,
                        value);
        value = 0.0f;
    };
    repair("baseDistance", baseDistance);
    repair("distance", distance);
}

}  // namespace hexgame
