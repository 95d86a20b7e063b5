/*
 * Collects polygons as indexed triangles and groups them into batches by texture page, in the
 * order they were added.
 */
#include "engine/render/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace hex {
namespace {

std::uint32_t Channel(float value) {
    if (!(value > 0.0f)) return 0;  // NaN reads as 0
    // Capped before rounding, so the result fits its byte in Pack: 0.5 gives 128, and 3.0 gives
    // 255.
    return static_cast<std::uint32_t>(std::lround(std::min(value, 1.0f) * 255.0f));
}

}  // namespace

std::uint32_t UiMesh::Pack(const Color& color, float alphaFactor) {
    return Channel(color.r) | Channel(color.g) << 8 | Channel(color.b) << 16 |
           Channel(color.a * alphaFactor) << 24;
}

void UiMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void UiMesh::AddFan(int page, const UiVertex* vertices, int count) {
    if (count < 3) return;
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    if (batches_.empty() || batches_.back().page != page) {
        // Only the last batch can grow, which keeps the drawing order: pages 0, 1, 0 make three
        // batches.
        batches_.push_back({page, static_cast<std::uint32_t>(indices_.size()), 0});
    }
    // Five vertices give triangles 0-1-2, 0-2-3 and 0-3-4: nine indices, matching 3 * (count - 2)
    // below.
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + static_cast<std::uint32_t>(i));
        indices_.push_back(base + static_cast<std::uint32_t>(i) + 1);
    }
    batches_.back().indexCount += static_cast<std::uint32_t>(3 * (count - 2));
}

}  // namespace hex
