/*
 * Turns elapsed time into a progress from 0 to 1 and shows it as the width of the disc, whose full
 * size is read once in Awake.
 */
#include "game/Enemies/StrikeMarkerProxy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/visual/Animator.h"

namespace hexgame {
namespace {

// A disc of no width is no mesh worth drawing; the clip starts from a dot.
constexpr float kSmallestShare = 0.02f;

}  // namespace

void StrikeMarkerProxy::Fields(hex::FieldVisitor& v) {
    v("fill", fill);
    v("clipLength", clipLength);
}

void StrikeMarkerProxy::OnFieldsRead(std::string_view source) {
    // Advance divides by clipLength, so zero, negative, infinite and NaN values are all replaced.
    if (std::isfinite(clipLength) && clipLength > 0.0f) return;
    hex::Log::Error("Template {}: StrikeMarkerProxy clipLength must be seconds > 0, got {}; 4 is used", source,
                    clipLength);
    clipLength = 4.0f;
}

void StrikeMarkerProxy::Awake() {
    // Must be read before ShowProgress shrinks the disc, or the small size would count as full.
    if (hex::Transform* disc = fill.Get()) fullScale_ = disc->localScale();
    ShowProgress();
}

void StrikeMarkerProxy::Restart() {
    progress_ = 0.0f;
    ShowProgress();
}

void StrikeMarkerProxy::Advance(float dt) {
    const hex::Animator* animator = gameObject().GetComponent<hex::Animator>();
    const float speed = animator ? animator->speed() : 1.0f;
    // At speed 2 with a 4 s clip, 0.5 s adds 0.25; the cap holds the disc at the rim.
    progress_ = std::min(1.0f, progress_ + dt * speed / clipLength);
    ShowProgress();
}

void StrikeMarkerProxy::ShowProgress() {
    hex::Transform* disc = fill.Get();
    if (!disc) return;
    const float share = std::max(kSmallestShare, progress_);
    // Height stays as it was, so only the disc's width grows.
    disc->SetLocalScale(glm::vec3(fullScale_.x * share, fullScale_.y, fullScale_.z * share));
}

}  // namespace hexgame
