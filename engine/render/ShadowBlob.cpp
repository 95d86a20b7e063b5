#include "engine/render/ShadowBlob.h"

#include <algorithm>
#include <cmath>

#include "engine/visual/Mesh.h"

namespace hex {
namespace {

// A capsule's farthest vertices (a third of the way up its caps) lie 1.155 times as far out as
// the ellipsoid there; its blob still reads as its shadow, a cube's (1.73) or a cylinder's (1.41,
// at the rims) does not once it is large.
constexpr float kRoundSlack = 1.16f;
// Keeps the ellipse of a needle-thin object from collapsing to a line.
constexpr float kMinSquaredAxis = 1e-8f;
// The box around a blob leaves room for a soft rim this far out (as a share of its size).
constexpr float kRimRoom = 1.5f;

struct Squares {
    float xx, xz, zz;  // B * B^T

    explicit Squares(const ShadowBlob& blob)
        : xx(blob.axisU.x * blob.axisU.x + blob.axisV.x * blob.axisV.x),
          xz(blob.axisU.x * blob.axisU.y + blob.axisV.x * blob.axisV.y),
          zz(blob.axisU.y * blob.axisU.y + blob.axisV.y * blob.axisV.y) {}
    // The smaller eigenvalue: the narrow axis's squared radius.
    float Narrow() const {
        const float mean = 0.5f * (xx + zz);
        const float spread = std::sqrt(0.25f * (xx - zz) * (xx - zz) + xz * xz);
        return std::max(mean - spread, 0.0f);
    }
};

// The blob with B * B^T = [[xx, xz], [xz, zz]]: its Cholesky factor.
ShadowBlob FromSquares(const glm::vec2& centre, float xx, float xz, float zz) {
    const float u = std::sqrt(std::max(xx, kMinSquaredAxis));
    const float shear = xz / u;
    return {centre, {u, shear}, {0.0f, std::sqrt(std::max(zz - shear * shear, kMinSquaredAxis))}};
}

}  // namespace

glm::vec2 ShadowBlob::Reach() const {
    return kRimRoom * glm::sqrt(axisU * axisU + axisV * axisV);
}

float ShadowBlob::NarrowRadius() const {
    return std::sqrt(Squares(*this).Narrow());
}

ShadowBlob ShadowBlob::Widened(float minRadius, float& strength) const {
    strength = 1.0f;
    const Squares squares(*this);
    const auto [xx, xz, zz] = squares;
    const float narrow = squares.Narrow();
    if (narrow >= minRadius * minRadius) return *this;
    // Grown along the narrow axis only.
    const glm::vec2 a(-xz, xx - narrow), b(zz - narrow, -xz);
    const glm::vec2 across = glm::dot(a, a) > glm::dot(b, b) ? a : b;
    const float length = glm::length(across);
    const glm::vec2 dir = length > 0.0f ? across / length : glm::vec2(1.0f, 0.0f);
    const float grow = minRadius * minRadius - narrow;
    strength = std::sqrt(narrow) / minRadius;
    return FromSquares(centre, xx + grow * dir.x * dir.x, xz + grow * dir.x * dir.y,
                       zz + grow * dir.y * dir.y);
}

ShadowBlob ShadowBlob::Cast(const glm::mat4& model, const Bounds& meshBounds, const glm::vec3& toSun,
                            float planeY) {
    // The ellipsoid centre + linear * s for |s| <= 1, in world space.
    glm::mat3 linear(model);
    for (int axis = 0; axis < 3; ++axis)
        linear[axis] *= meshBounds.extents[axis];
    glm::vec3 centre(model * glm::vec4(meshBounds.center, 1.0f));

    // Only the slice above the plane casts: squash the ellipsoid vertically onto that slice.
    const float halfHeight = glm::length(glm::vec3(linear[0].y, linear[1].y, linear[2].y));
    const float bottom = centre.y - halfHeight;
    const float top = centre.y + halfHeight;
    if (bottom < planeY && top > planeY && halfHeight > 0.0f) {
        const float squash = (top - planeY) / (2.0f * halfHeight);
        for (int axis = 0; axis < 3; ++axis)
            linear[axis].y *= squash;
        centre.y = 0.5f * (top + planeY);
    }

    // Sliding a point down the sun's ray onto the plane: xz - slide * (y - planeY).
    const glm::vec2 slide(toSun.x / toSun.y, toSun.z / toSun.y);
    const glm::vec2 onPlane = glm::vec2(centre.x, centre.z) - slide * std::max(centre.y - planeY, 0.0f);
    // The flattened ellipsoid is the image of the unit disc under any B with B * B^T equal to the
    // sum of its projected axes' outer products; the Cholesky factor is one.
    float xx = 0.0f, xz = 0.0f, zz = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec2 a = glm::vec2(linear[axis].x, linear[axis].z) - slide * linear[axis].y;
        xx += a.x * a.x;
        xz += a.x * a.y;
        zz += a.y * a.y;
    }
    return FromSquares(onPlane, xx, xz, zz);
}

bool ShadowBlob::FitsRound(const Mesh& mesh) {
    const Bounds& bounds = mesh.bounds();
    if (!(std::min({bounds.extents.x, bounds.extents.y, bounds.extents.z}) > 0.0f)) return false;
    float farthest = 0.0f;
    for (const glm::vec3& p : mesh.positions()) {
        const glm::vec3 q = (p - bounds.center) / bounds.extents;
        farthest = std::max(farthest, glm::dot(q, q));
    }
    return farthest <= kRoundSlack * kRoundSlack;
}

}  // namespace hex
