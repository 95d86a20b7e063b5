#include "engine/render/FillShape.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"

namespace hex {
namespace {

int Whole(glm::vec2 (&points)[FillShape::kMaxPoints]) {
    points[0] = {0.0f, 0.0f};
    points[1] = {1.0f, 0.0f};
    points[2] = {1.0f, 1.0f};
    points[3] = {0.0f, 1.0f};
    return 4;
}

// Where the ray from the centre at the angle leaves the unit square.
glm::vec2 Boundary(float degrees) {
    const float r = glm::radians(degrees);
    const glm::vec2 dir(std::cos(r), std::sin(r));
    const float reach = std::max(std::abs(dir.x), std::abs(dir.y));
    return glm::vec2(0.5f) + 0.5f * dir / reach;
}

float Wrap360(float degrees) {
    const float w = std::fmod(degrees, 360.0f);
    return w < 0.0f ? w + 360.0f : w;
}

}  // namespace

int FillShape::Of(const Image& image, glm::vec2 (&points)[kMaxPoints]) {
    const FillMethod method = image.fillMethod();
    if (method == FillMethod::None) return Whole(points);
    const float amount = image.fillAmount();
    if (!(amount > 0.0f)) return 0;
    if (amount >= 1.0f) return Whole(points);
    if (method == FillMethod::Radial360)
        return Pie(image.fillOrigin(), image.fillClockwise(), amount, points);
    return Strip(method == FillMethod::Horizontal, image.fillOrigin(), amount, points);
}

int FillShape::Strip(bool horizontal, int origin, float amount, glm::vec2 (&points)[kMaxPoints]) {
    // Origin 0 is the left or bottom edge, 1 the right or top one.
    const float from = origin == 1 ? 1.0f - amount : 0.0f;
    const float to = origin == 1 ? 1.0f : amount;
    const glm::vec2 min = horizontal ? glm::vec2(from, 0.0f) : glm::vec2(0.0f, from);
    const glm::vec2 max = horizontal ? glm::vec2(to, 1.0f) : glm::vec2(1.0f, to);
    points[0] = min;
    points[1] = {max.x, min.y};
    points[2] = max;
    points[3] = {min.x, max.y};
    return 4;
}

int FillShape::Pie(int origin, bool clockwise, float amount, glm::vec2 (&points)[kMaxPoints]) {
    // Origins bottom, right, top, left; angles counter-clockwise from +x with y up.
    static constexpr float kStart[] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360.0f;
    const float turn = clockwise ? -1.0f : 1.0f;
    int count = 0;
    points[count++] = {0.5f, 0.5f};
    points[count++] = Boundary(start);
    // The corners the sweep passes, in sweep order: the first corner is less than 90 degrees on.
    const float toFirstCorner = Wrap360(turn * (45.0f - start));
    for (int k = 0; k < 4; ++k) {
        const float along = std::fmod(toFirstCorner, 90.0f) + 90.0f * static_cast<float>(k);
        if (along <= 0.0f || along >= sweep) continue;
        points[count++] = Boundary(start + turn * along);
    }
    points[count++] = Boundary(start + turn * sweep);
    return count;
}

}  // namespace hex
