/*
 * Animates a label's scale, height and colour from one progress value k, running from 0 to 1. Play
 * stores the rest pose and style and applies the first pose; Update advances the time and hands k
 * to Pose. Pose computes from the stored rest pose, not from the previous frame, so errors do not
 * build up.
 */
#include "game/Snake/PopProxy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/ui/TextMesh.h"

namespace hexgame {
namespace {

constexpr float kHalfTurn = 3.14159265f;

hex::Color Blend(const hex::Color& a, const hex::Color& b, float t) {
    return {hex::Lerp(a.r, b.r, t), hex::Lerp(a.g, b.g, t), hex::Lerp(a.b, b.b, t), hex::Lerp(a.a, b.a, t)};
}

hex::TextMesh* LabelOf(hex::GameObject& object) {
    if (auto* own = object.GetComponent<hex::TextMesh>()) return own;
    return object.GetComponentInChildren<hex::TextMesh>();
}

}  // namespace

void PopProxy::Play(const Style& style) {
    // During a pop the transform is swollen or raised, so reading it then would make repeated pops
    // grow.
    if (!playing_) {
        restScale_ = transform().localScale();
        restPosition_ = transform().localPosition();
    }
    style_ = style;
    // Keeps the division in Update away from zero.
    style_.seconds = std::max(style.seconds, 1e-3f);
    time_ = 0.0f;
    playing_ = true;
    Pose(0.0f);
}

void PopProxy::Update() {
    if (!playing_) return;
    time_ += hex::Time::deltaTime();
    const float k = std::min(time_ / style_.seconds, 1.0f);
    Pose(k);
    if (k >= 1.0f) playing_ = false;
}

void PopProxy::Pose(float k) {
    // Peaks at k = 0.5: a peakScale of 2.2 gives 2.2 there and about 1 at both ends.
    const float swell = 1.0f + (style_.peakScale - 1.0f) * std::sin(k * kHalfTurn);
    transform().SetLocalScale(restScale_ * swell);
    const float eased = 1.0f - (1.0f - k) * (1.0f - k);
    transform().SetLocalPosition(restPosition_ + glm::vec3(0.0f, style_.rise * eased, 0.0f));
    if (hex::TextMesh* label = LabelOf(gameObject())) {
        // The colour reaches rest at half time. The fade covers the last 40%: at k = 0.8 alpha is
        // halved.
        hex::Color colour = Blend(style_.flash, style_.rest, std::min(k * 2.0f, 1.0f));
        if (style_.fadeOut) colour.a *= 1.0f - hex::InverseLerp(0.6f, 1.0f, k);
        label->SetColor(colour);
    }
}

}  // namespace hexgame
