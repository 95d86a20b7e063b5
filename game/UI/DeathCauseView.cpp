/*
 * Shows what dealt the last hit and from which side, as words and as a small radar around the
 * head. Bind looks up the controls, and Show then fills them from one recorded hit. The cause
 * picks the words and the icon; the positions and the head's yaw give a single bearing, which
 * places icon and arrow and picks the side. That bearing is relative to the head: 0 is ahead and
 * positive is to the right, so the top of the radar is where the head was facing.
 */
#include "game/UI/DeathCauseView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Framework/Util.h"
#include "game/UI/BaseWindow.h"
#include "game/UI/PointerSprite.h"

namespace hexgame {
namespace {

constexpr std::string_view kAtlas = "UI";

template <class T>
T* Control(BaseWindow& window, std::string_view path) {
    return Util::GetChildControl<T>(window.gameObject(), path);
}

// Sine gives x and cosine y, so 0 degrees is at the top and angles run clockwise: 90 degrees at
// radius 100 is (100, 0).
glm::vec2 OnCircle(float degrees, float radius) {
    const float r = degrees * hex::kDeg2Rad;
    return {std::sin(r) * radius, std::cos(r) * radius};
}

}  // namespace

void DeathCauseView::Bind(BaseWindow& window) {
    text_ = Control<hex::Text>(window, "Root/Cause/Text");
    from_ = Control<hex::Text>(window, "Root/Cause/From");
    radar_ = Control<hex::RectTransform>(window, "Root/Cause/Radar");
    source_ = Control<hex::Image>(window, "Root/Cause/Radar/Source");
    pointer_ = Control<hex::Image>(window, "Root/Cause/Radar/Pointer");
}

void DeathCauseView::Show(const RunRecord::LastHit& hit) const {
    const HitCause cause = hit.source.cause;
    const bool known = cause != HitCause::Unknown;
    if (text_) text_->SetText(Words(cause));
    const float bearing = RelativeBearing(hit);
    // An unknown cause clears the line, so no side from an earlier hit stays on screen.
    if (from_) from_->SetText(known ? FromWords(cause, bearing) : std::string_view{});
    if (radar_) radar_->gameObject().SetActive(known);
    if (!known) return;
    // A missile comes down on the head: its icon over it, no arrow along the ground.
    const bool fromAbove = cause == HitCause::Missile;
    if (source_) {
        Util::SetSprite(source_, IconName(cause), kAtlas);
        if (auto* rect = hex::RectTransform::Of(source_->gameObject()))
            rect->SetAnchoredPosition(fromAbove ? glm::vec2(0.0f, kRadarRadius * 0.6f) : OnCircle(bearing, kRadarRadius));
    }
    // Set both ways, because an earlier missile may have left the arrow hidden.
    if (pointer_) pointer_->gameObject().SetActive(!fromAbove);
    if (pointer_ && !fromAbove) {
        // The arrow sits between the icon and the centre and is turned by half a circle to point
        // from the source back to the head: a bearing of 90 asks for 270.
        Util::SetSprite(pointer_, PointerSprite::Name(PointerSprite::Step(bearing + 180.0f)), kAtlas);
        if (auto* rect = hex::RectTransform::Of(pointer_->gameObject()))
            rect->SetAnchoredPosition(OnCircle(bearing, kRadarRadius * 0.45f));
    }
}

std::string_view DeathCauseView::Words(HitCause cause) {
    switch (cause) {
        case HitCause::Arrow:
            return "AN ARCHER'S ARROW";
        case HitCause::Laser:
            return "A LASER SHOOTER'S BOLT";
        case HitCause::Missile:
            return "A MISSILE";
        case HitCause::Unknown:
            break;
    }
    return "A BLOW FROM NOWHERE";
}

std::string_view DeathCauseView::IconName(HitCause cause) {
    switch (cause) {
        case HitCause::Arrow:
            return "icon_arrow";
        case HitCause::Laser:
            return "icon_laser";
        case HitCause::Missile:
            return "icon_missile";
        case HitCause::Unknown:
            break;
    }
    return "";
}

// A shot from right where the head was (a missile on the mark) counts as straight ahead.
float DeathCauseView::RelativeBearing(const RunRecord::LastHit& hit) {
    const glm::vec3 toward = hit.source.from - hit.headAt;
    // Height is ignored. The limit applies to the squared distance, so it means 0.01 units along
    // the ground; closer than that, the direction would be arbitrary.
    if (toward.x * toward.x + toward.z * toward.z < 1e-4f) return 0.0f;
    // With x as the first argument, the angle is 0 along world z and 90 along world x, which
    // matches a yaw.
    const float compass = std::atan2(toward.x, toward.z) * hex::kRad2Deg;
    // The difference wraps around the circle: a yaw of 350 and a compass angle of 10 give 20, not
    // -340.
    return hex::DeltaAngle(hit.headYaw, compass);
}

std::string_view DeathCauseView::FromWords(HitCause cause, float bearing) {
    if (cause == HitCause::Missile) return "FELL ON ITS RED MARK";
    const float side = std::fabs(bearing);
    // Ahead and behind each span 90 degrees, limits included. The sign matters only for what is
    // left, so -90 reads as left.
    if (side <= 45.0f) return "FROM AHEAD";
    if (side >= 135.0f) return "FROM BEHIND";
    return bearing > 0.0f ? "FROM THE RIGHT" : "FROM THE LEFT";
}

}  // namespace hexgame
