/*
 * Keeps the recent positions of a moving object in a ring buffer, oldest to newest. Each
 * LateUpdate first drops expired points from the old end, then may append the current position at
 * the new end. first_ and count_ mark the live stretch of ring_, and At maps an index counted from
 * the oldest point to its slot.
 */
#include "engine/visual/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

namespace hex {

// A new setting must be added here too, or copies get its default.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Component(other),
      time(other.time),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      startColor(other.startColor),
      endColor(other.endColor),
      minVertexDistance(other.minVertexDistance),
      emitting(other.emitting),
      maxPoints(other.maxPoints) {}

// Keeps the ring's memory; the old slots are merely out of reach.
void TrailRenderer::Clear() {
    first_ = 0;
    count_ = 0;
}

// Needs 0 <= index < count_, which also means the ring is not empty. With 128 slots and first_ =
// 126, index 3 is slot 1.
const TrailRenderer::Point& TrailRenderer::At(int index) const {
    return ring_[static_cast<std::size_t>((first_ + index) % static_cast<int>(ring_.size()))];
}

glm::vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= count_) return transform().position();
    return At(index).position;
}

float TrailRenderer::GetAge(int index) const {
    if (index < 0 || index >= count_) return 0.0f;
    return static_cast<float>(Time::timeAsDouble() - At(index).time);
}

void TrailRenderer::Fields(FieldVisitor& v) {
    v("time", time);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("startColor", startColor);
    v("endColor", endColor);
    v("minVertexDistance", minVertexDistance);
    v("emitting", emitting);
    v("maxPoints", maxPoints);
}

void TrailRenderer::OnFieldsRead(std::string_view source) {
    // The finite test also catches NaN, which `time < 0` would let through.
    if (!std::isfinite(time) || time < 0.0f) {
        Log::Error("Template {}: TrailRenderer time must be seconds >= 0, got {}; 0.5 is used", source, time);
        time = 0.5f;
    }
    if (!std::isfinite(minVertexDistance) || minVertexDistance < 0.0f) {
        Log::Error("Template {}: TrailRenderer minVertexDistance must be >= 0, got {}; 0.1 is used", source,
                   minVertexDistance);
        minVertexDistance = 0.1f;
    }
    if (maxPoints < 2 || maxPoints > kMaxPointsLimit) {
        Log::Error("Template {}: TrailRenderer maxPoints must lie in [2, {}], got {}; 128 is used", source,
                   kMaxPointsLimit, maxPoints);
        maxPoints = 128;
    }
}

void TrailRenderer::OnEnable() {
    Clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::timeAsDouble();
    // Runs even when not emitting, so an existing trail still fades out.
    DropExpired(now);
    if (emitting) Record(transform().position(), now);
}

void TrailRenderer::DropExpired(double now) {
    // Points are stored in order of time, so the first one young enough ends the loop.
    while (count_ > 0 && now - At(0).time > static_cast<double>(time)) {
        first_ = (first_ + 1) % static_cast<int>(ring_.size());
        --count_;
    }
}

void TrailRenderer::Record(const glm::vec3& position, double now) {
    // Measured from the last recorded point, not the last frame, so slow movement adds up: at 0.04
    // per frame and a minimum of 0.1, the third frame records.
    if (count_ > 0 && Distance(At(count_ - 1).position, position) < minVertexDistance) return;
    // Code can change maxPoints after the template check, so it is limited again here.
    const int capacity = std::clamp(maxPoints, 2, kMaxPointsLimit);
    if (static_cast<int>(ring_.size()) != capacity) {
        ring_.assign(static_cast<std::size_t>(capacity), Point{});  // first use, or resized by code
        first_ = 0;
        count_ = 0;
    }
    if (count_ == capacity) {
        // Frees the slot written below: with 128 slots and first_ = 5, first_ becomes 6, and (6 +
        // 127) % 128 is 5.
        first_ = (first_ + 1) % capacity;
        --count_;
    }
    ring_[static_cast<std::size_t>((first_ + count_) % capacity)] = Point{position, now};
    ++count_;
}

}  // namespace hex
