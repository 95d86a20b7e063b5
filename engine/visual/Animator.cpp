/*
 * Records triggers, parameters and state names, and turns triggers into a scale animation.
 * SetTrigger writes both a lasting record and a pending list; Update empties the pending list,
 * starts or restarts the response and advances its phase. The rest scale saved at the start is the
 * base for each animated scale and is written back when the response ends or the component is
 * disabled.
 */
#include "engine/visual/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"

namespace hex {
namespace {

constexpr float kTwoPi = 6.28318530718f;

bool IsValidSeconds(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

}  // namespace

template <class T>
void Animator::Put(Parameters<T>& list, std::string_view name, T value) {
    // A linear search that overwrites in place, so a name has at most one entry per list.
    for (auto& [key, stored] : list) {
        if (key == name) {
            stored = value;
            return;
        }
    }
    list.emplace_back(std::string(name), value);
}

template <class T>
T Animator::Get(const Parameters<T>& list, std::string_view name) {
    for (const auto& [key, stored] : list) {
        if (key == name) return stored;
    }
    return T{};
}

void Animator::SetTrigger(std::string_view name) {
    if (triggers_.capacity() < kRecordCapacity) triggers_.reserve(kRecordCapacity);  // once, not per call
    // Dropping the oldest first keeps the record at its capacity: the 33rd trigger pushes out the
    // first.
    if (triggers_.size() >= kRecordCapacity) triggers_.erase(triggers_.begin());
    triggers_.emplace_back(name);
    lastTrigger_ = name;
    // A name is pending at most once, however often it is set before the next Update; the record
    // above still counts each call.
    if (!IsTriggerSet(name)) pending_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    // Only the pending entry goes; the record and lastTrigger_ keep the call.
    std::erase(pending_, name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(pending_.begin(), pending_.end(), name) != pending_.end();
}

void Animator::SetBool(std::string_view name, bool value) {
    Put(bools_, name, value);
}
void Animator::SetFloat(std::string_view name, float value) {
    Put(floats_, name, value);
}
void Animator::SetInteger(std::string_view name, int value) {
    Put(ints_, name, value);
}
bool Animator::GetBool(std::string_view name) const {
    return Get(bools_, name);
}
float Animator::GetFloat(std::string_view name) const {
    return Get(floats_, name);
}
int Animator::GetInteger(std::string_view name) const {
    return Get(ints_, name);
}

void Animator::Play(std::string_view stateName) {
    currentState_ = stateName;
}

void Animator::SetSpeed(float speed) {
    // Zero passes: it holds a running response at its current phase as long as responseTime_ is
    // above 0.
    if (!IsValidSeconds(speed)) {
        Log::Error("Animator on \"{}\": speed must be a finite number >= 0, got {}", gameObject().name(),
                   speed);
        return;
    }
    speed_ = speed;
}

int Animator::TriggerCount(std::string_view name) const {
    return static_cast<int>(std::count(triggers_.begin(), triggers_.end(), name));
}

void Animator::ClearRecord() {
    // pending_ is left alone, so a trigger not yet consumed still starts its response.
    triggers_.clear();
    lastTrigger_.clear();
}

Transform& Animator::ResponseTarget() const {
    Transform* visual = visual_.Get();
    return visual ? *visual : transform();
}

void Animator::Fields(FieldVisitor& v) {
    v("speed", speed_);
    v("visual", visual_);
    v("squash", squash_);
    v("responseTime", responseTime_);
}

void Animator::OnFieldsRead(std::string_view source) {
    if (!IsValidSeconds(speed_)) {
        Log::Error("Template {}: Animator speed must be a finite number >= 0, got {}; 1 is used", source,
                   speed_);
        speed_ = 1.0f;
    }
    if (!IsValidSeconds(responseTime_)) {
        Log::Error("Template {}: Animator responseTime must be seconds >= 0, got {}; 0.25 is used", source,
                   responseTime_);
        responseTime_ = 0.25f;
    }
    // Below 1 the height factor 1 - s stays above zero even at the deepest squash.
    if (!std::isfinite(squash_) || squash_ < 0.0f || squash_ >= 1.0f) {
        Log::Error("Template {}: Animator squash must lie in [0, 1), got {}; 0.15 is used", source, squash_);
        squash_ = 0.15f;
    }
}

void Animator::Update() {
    if (!pending_.empty()) {
        // Several names pending together start a single response.
        pending_.clear();
        StartResponse();
    }
    if (!responding_) return;
    Transform* target = respondingTarget_.Get();
    // The target is gone, so there is no scale to give back.
    if (!target) {
        responding_ = false;
        return;
    }
    // At speed 1 and 0.25 s, a 0.05 s frame adds 0.2. A zero responseTime_ adds a whole phase
    // instead of dividing by zero, so the response ends in this same Update.
    phase_ += responseTime_ > 0.0f ? Time::deltaTime() * speed_ / responseTime_ : 1.0f;
    if (phase_ >= 1.0f) {
        EndResponse();
        return;
    }
    // Squash first (shorter, wider), then stretch, volume roughly kept.
    const float s = squash_ * std::sin(kTwoPi * phase_);
    // Multiplying the rest scale, not the current one, keeps frames from compounding. With squash
    // 0.15, phase 0.25 gives y 0.85 and x, z 1.075; phase 0.75 gives y 1.15 and x, z 0.925.
    target->SetLocalScale(restScale_ * glm::vec3(1.0f + 0.5f * s, 1.0f - s, 1.0f + 0.5f * s));
}

void Animator::StartResponse() {
    Transform& target = ResponseTarget();
    // The rest scale is read only when this target is not already responding. Mid-response its
    // local scale is a squashed one, and saving that would make the distortion permanent. If the
    // target changed, the old one gets its scale back before restScale_ is overwritten.
    if (!responding_ || respondingTarget_.Get() != &target) {
        if (Transform* previous = respondingTarget_.Get(); responding_ && previous)
            previous->SetLocalScale(restScale_);
        restScale_ = target.localScale();
        respondingTarget_ = &target;
    }
    responding_ = true;
    phase_ = 0.0f;
}

void Animator::EndResponse() {
    if (Transform* target = respondingTarget_.Get()) target->SetLocalScale(restScale_);
    responding_ = false;
    phase_ = 0.0f;
}

void Animator::OnDisable() {
    // A pooled or hidden model must not keep a squashed scale.
    if (responding_) EndResponse();
}

}  // namespace hex
