#include "game/UI/EdgeMarkerLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>

namespace hexgame {
namespace {

constexpr float kTiny = 1e-4f;
// A marker pulled back from a blocked rect stops this far short of it.
constexpr float kClearance = 1.0f;

hex::UiRect Grown(const hex::UiRect& r, float by) {
    return {r.x - by, r.y - by, r.width + by * 2.0f, r.height + by * 2.0f};
}

bool Inside(const hex::UiRect& r, const glm::vec2& p) {
    return p.x > r.x && p.x < r.x + r.width && p.y > r.y && p.y < r.y + r.height;
}

// The ray parameter where from + t * d leaves the rect (from inside it).
float Leaving(const hex::UiRect& r, const glm::vec2& from, const glm::vec2& d) {
    float t = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = r.min()[axis];
        const float hi = r.max()[axis];
        if (d[axis] > kTiny) t = std::min(t, (hi - from[axis]) / d[axis]);
        if (d[axis] < -kTiny) t = std::min(t, (lo - from[axis]) / d[axis]);
    }
    return t;
}

// The ray parameter where from + t * d enters the rect (from outside it, before t = limit).
float Entering(const hex::UiRect& r, const glm::vec2& from, const glm::vec2& d) {
    float t = 0.0f;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) <= kTiny) continue;
        const float a = (r.min()[axis] - from[axis]) / d[axis];
        const float b = (r.max()[axis] - from[axis]) / d[axis];
        t = std::max(t, std::min(a, b));
    }
    return t;
}

}  // namespace

void EdgeMarkerLayout::Reset(const hex::UiRect& frame, float halfSize) {
    halfSize_ = halfSize;
    inner_ = Grown(frame, -halfSize);
    inner_.width = std::max(inner_.width, 0.0f);
    inner_.height = std::max(inner_.height, 0.0f);
    blocked_.clear();
}

void EdgeMarkerLayout::Block(const hex::UiRect& rect) {
    blocked_.push_back(Grown(rect, halfSize_));
}

const hex::UiRect* EdgeMarkerLayout::BlockerAt(const glm::vec2& point) const {
    for (const hex::UiRect& r : blocked_) {
        if (Inside(r, point)) return &r;
    }
    return nullptr;
}

std::optional<glm::vec2> EdgeMarkerLayout::Place(const glm::vec2& from, const glm::vec2& toward) const {
    const glm::vec2 start = glm::clamp(from, inner_.min(), inner_.max());
    const glm::vec2 d = toward - from;
    if (std::fabs(d.x) <= kTiny && std::fabs(d.y) <= kTiny) return std::nullopt;
    if (BlockerAt(start)) return std::nullopt;
    float t = Leaving(inner_, start, d);
    // Each step back ends outside the rect it left, so at most one step per rect.
    for (std::size_t step = 0; step <= blocked_.size(); ++step) {
        const hex::UiRect* blocker = BlockerAt(start + d * t);
        if (!blocker) return start + d * t;
        t = Entering(*blocker, start, d) - kClearance / std::max(std::fabs(d.x), std::fabs(d.y));
        if (t <= 0.0f) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace hexgame
