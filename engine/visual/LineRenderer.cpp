/*
 * Keeps a polyline's points and converts them between local and world space, and between vectors
 * and the flat float list that the field visitor handles. Index access is bounds-checked here, so
 * an out-of-range index does not reach the vector. Fields uses the same steps for reading and
 * writing and only counts leftover numbers; OnFieldsRead reports them afterwards, when the
 * source's name is at hand.
 */
#include "engine/visual/LineRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace hex {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)), glm::vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return positions_[static_cast<std::size_t>(index)];
}

glm::vec3 LineRenderer::WorldPosition(int index) const {
    const glm::vec3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

void LineRenderer::Fields(FieldVisitor& v) {
    v("startColor", startColor);
    v("endColor", endColor);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("useWorldSpace", useWorldSpace);
    v("loop", loop);
    // Kept as points, written and read as a flat list (the field types have no list of vectors).
    std::vector<float> flat;
    flat.reserve(positions_.size() * 3);
    for (const glm::vec3& p : positions_)
        flat.insert(flat.end(), {p.x, p.y, p.z});
    v("positions", flat);
    // Seven numbers leave 7 % 3 = 1 stray, and the loop below stops at i = 6 because 6 + 2 is not
    // less than 7, giving two points.
    strayNumbers_ = static_cast<int>(flat.size() % 3);
    positions_.clear();
    for (std::size_t i = 0; i + 2 < flat.size(); i += 3)
        positions_.emplace_back(flat[i], flat[i + 1], flat[i + 2]);
}

void LineRenderer::OnFieldsRead(std::string_view source) {
    if (strayNumbers_ != 0) {
        Log::Error(
            "Template {}: LineRenderer positions must be x, y, z triples; the last {} number(s) are ignored",
            source, strayNumbers_);
        strayNumbers_ = 0;
    }
}

}  // namespace hex
