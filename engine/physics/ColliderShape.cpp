/*
 * Answers distance, nearest-point and overlap questions about placed boxes, spheres and capsules.
 * Round shapes are handled as a core, a point or a segment, grown by a radius, so their tests come
 * down to distances between cores. Box tests mostly move the other shape into the box's local
 * frame, where the box is the range [-h, h] on each axis. ShapesOverlap and SphereOverlapsShape
 * choose the pair test by type. The functions keep no state, and the overlap tests widen their
 * limits by kTouchTolerance.
 */
#include "engine/physics/ColliderShape.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace hex {
namespace {

// Serves as a bound on lengths and direction components; where a squared length is compared, the
// constant is squared too.
constexpr float kParallelEpsilon = 1e-6f;

// The transpose stands in for the inverse, which holds only while the axes are orthonormal. Scale
// therefore belongs in halfExtents, never in axes.
glm::vec3 ToLocal(const ColliderShape& box, const glm::vec3& p) {
    return glm::transpose(box.axes) * (p - box.center);
}

// Axes on which the point lies within the box contribute 0, so any point inside gives 0.
float PointBoxDistanceSquaredLocal(const glm::vec3& q, const glm::vec3& h) {
    const glm::vec3 outside = glm::max(glm::abs(q) - h, glm::vec3(0.0f));
    return glm::dot(outside, outside);
}

// Whether the local segment a-b passes through the box [-h, h] (slab test).
bool SegmentHitsBoxLocal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& h) {
    // Keeps the range of t for which the segment is between both faces on every axis so far. From
    // (-2, 0, 0) to (2, 0, 0) with h = 1, x narrows [0, 1] to [0.25, 0.75], and y and z only check
    // the start point.
    const glm::vec3 d = b - a;
    float tMin = 0.0f;
    float tMax = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Dividing by a near-zero component would give huge or undefined values. The segment
        // hardly moves on this axis, so its start decides for its whole length.
        if (std::fabs(d[i]) < kParallelEpsilon) {
            if (std::fabs(a[i]) > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - a[i]) / d[i];
        float t2 = (h[i] - a[i]) / d[i];
        // A segment running towards the negative side meets the +h face first; the swap makes t1
        // the entry and t2 the exit.
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    return true;
}

// How far p lies outside the box's extent [-h, h] along one axis (signed, 0 within it).
float Excess(float p, float h) {
    return p > h ? p - h : (p < -h ? p + h : 0.0f);
}

// Exact squared distance between the segment a + t (b - a), t in [0, 1], and the box [-h, h], in
// the box's local space. Along the segment it is a sum of one convex, smooth, piecewise quadratic
// term per axis; its slope is piecewise linear and rises, with kinks only where the segment
// crosses a face plane. So the least value is found exactly between two of those crossings.
float SegmentBoxDistanceSquaredLocal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& h) {
    const glm::vec3 d = b - a;
    const auto at = [&](float t) { return a + d * t; };
    // Half the derivative of the squared distance. The missing factor 2 does not matter, as only
    // the sign and ratios of slopes are used.
    const auto halfSlope = [&](float t) {
        const glm::vec3 p = at(t);
        return d.x * Excess(p.x, h.x) + d.y * Excess(p.y, h.y) + d.z * Excess(p.z, h.z);
    };
    const auto value = [&](float t) {
        const glm::vec3 p = at(t);
        const glm::vec3 e(Excess(p.x, h.x), Excess(p.y, h.y), Excess(p.z, h.z));
        return glm::dot(e, e);
    };
    float previous = 0.0f;
    float previousSlope = halfSlope(0.0f);
    // The slope never falls along the segment, so if it starts at 0 or above the start is nearest,
    // and if it ends at 0 or below the end is nearest. Past these two returns the slope is
    // negative at 0 and positive at 1.
    if (previousSlope >= 0.0f) return value(0.0f);
    if (halfSlope(1.0f) <= 0.0f) return value(1.0f);
    // The face-plane crossings inside the segment, in order, then its end.
    float kinks[7];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kParallelEpsilon) continue;
        for (const float plane : {-h[i], h[i]}) {
            const float t = (plane - a[i]) / d[i];
            if (!(t > 0.0f && t < 1.0f)) continue;
            int k = count++;  // insertion sort: at most six
            for (; k > 0 && kinks[k - 1] > t; --k)
                kinks[k] = kinks[k - 1];
            kinks[k] = t;
        }
    }
    kinks[count++] = 1.0f;
    for (int k = 0; k < count; ++k) {
        const float slope = halfSlope(kinks[k]);
        if (slope >= 0.0f) {
            // Linear in between: the zero of the slope is the nearest point.
            const float t = previous + (kinks[k] - previous) * (-previousSlope / (slope - previousSlope));
            return value(std::clamp(t, previous, kinks[k]));
        }
        previous = kinks[k];
        previousSlope = slope;
    }
    return value(1.0f);
}

// One axis on which the projections lie apart proves the boxes separate, so each test can return
// at once. Overlap is reported only after three face axes of a, three of b and nine edge cross
// products have all failed to part them.
bool BoxBoxOverlap(const ColliderShape& a, const ColliderShape& b) {
    // Separating axis test over the 15 candidate axes, in a's frame.
    glm::mat3 r, absR;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            // The padding matters for nearly parallel edges: their cross product is close to zero,
            // and rounding error alone could otherwise look like a gap.
            absR[i][j] = std::fabs(r[i][j]) + kParallelEpsilon;
        }
    }
    const glm::vec3 d = b.center - a.center;
    const glm::vec3 t(glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2]));
    const glm::vec3& ha = a.halfExtents;
    const glm::vec3& hb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::fabs(t[i]) > ha[i] + rb + kTouchTolerance) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        // The centre offset projected on b's axis j, built from its components in a's frame.
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + hb[j] + kTouchTolerance) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // For the axis a_i x b_j, a's own extent along i drops out, and so does b's along j,
            // leaving two terms for each box.
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const float dist = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            // The axis a_i x b_j has length sin(angle); scale the tolerance with it.
            const float axisLength = std::sqrt(std::max(0.0f, 1.0f - r[i][j] * r[i][j]));
            if (dist > ra + rb + kTouchTolerance * axisLength) return false;
        }
    }
    return true;
}

float Square(float v) {
    return v * v;
}

bool BoxSphereOverlap(const ColliderShape& box, const glm::vec3& center, float radius) {
    const glm::vec3 q = ToLocal(box, center);
    // The tolerance is added before squaring, so it stays a length in world units whatever the
    // radius.
    return PointBoxDistanceSquaredLocal(q, box.halfExtents) <= Square(radius + kTouchTolerance);
}

bool BoxCapsuleOverlap(const ColliderShape& box, const ColliderShape& capsule) {
    const glm::vec3 a = ToLocal(box, capsule.segmentA);
    const glm::vec3 b = ToLocal(box, capsule.segmentB);
    const glm::vec3& h = box.halfExtents;
    const float reach = capsule.radius + kTouchTolerance;
    // Cheap answers first (through the box, like anything standing on the ground).
    if (SegmentHitsBoxLocal(a, b, h)) return true;
    if (!SegmentHitsBoxLocal(a, b, h + glm::vec3(reach))) return false;  // the rounded box lies inside
    // Needed near edges and corners, where the grown box is larger than the rounded one. A segment
    // parallel to an edge and 0.4 beyond both its faces passes the test above with radius 0.5, but
    // its squared distance is 0.32 against about 0.25, so it does not overlap.
    return SegmentBoxDistanceSquaredLocal(a, b, h) <= Square(reach);
}

bool PointWithin(const glm::vec3& p, const glm::vec3& q, float reach) {
    const glm::vec3 d = p - q;
    return glm::dot(d, d) <= Square(reach + kTouchTolerance);
}

SurfaceDistance RoundDistance(const glm::vec3& p, const glm::vec3& core, float radius) {
    const glm::vec3 v = p - core;
    const float length = glm::length(v);
    SurfaceDistance result;
    result.distance = length - radius;
    // A point on the core has no outward direction, so the result keeps its default normal, +y,
    // with distance -radius.
    if (length > kParallelEpsilon) result.normal = v / length;
    return result;
}

}  // namespace

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Both ends coincide, as in a capsule whose height is at most twice its radius; the division
    // below would be by zero.
    if (lengthSquared < kParallelEpsilon * kParallelEpsilon) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

// Minimises over s on the first segment and t on the second, both within [0, 1]. It solves for s
// as if t were free, derives t from it, and when t has to be clamped solves s again for that end.
float SegmentSegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                    const glm::vec3& q2, glm::vec3& c1, glm::vec3& c2) {
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    constexpr float kTiny = kParallelEpsilon * kParallelEpsilon;
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        // both are points
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // A denominator near zero means parallel segments, where many pairs are equally near;
            // s = 0 is as good a start as any, and t follows from it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // The clamped t makes the earlier s out of date. For (0,0,0)-(4,0,0) and
            // (3,1,0)-(4,2,0), s is first 0.5 and t is -1; with t = 0, s becomes 12 / 16 = 0.75,
            // giving the points (3,0,0) and (3,1,0) at squared distance 1.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    const glm::vec3 gap = c1 - c2;
    return glm::dot(gap, gap);
}

// Clamping moves only the coordinates outside the box, so a point inside comes back as itself, up
// to rounding.
glm::vec3 ClosestPointOnBox(const ColliderShape& box, const glm::vec3& p) {
    const glm::vec3 q = glm::clamp(ToLocal(box, p), -box.halfExtents, box.halfExtents);
    return box.center + box.axes * q;
}

void BoxCorners(const ColliderShape& box, glm::vec3 (&corners)[8]) {
    const glm::vec3 x = box.axes[0] * box.halfExtents.x;
    const glm::vec3 y = box.axes[1] * box.halfExtents.y;
    const glm::vec3 z = box.axes[2] * box.halfExtents.z;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index pick the +x, +y and +z sides: corner 5 is +x, -y, +z.
        corners[i] = box.center + ((i & 1) ? x : -x) + ((i & 2) ? y : -y) + ((i & 4) ? z : -z);
    }
}

glm::vec3 ClosestPointOnShape(const ColliderShape& shape, const glm::vec3& p) {
    switch (shape.type) {
        case ShapeType::Box:
            return ClosestPointOnBox(shape, p);
        case ShapeType::Sphere:
        case ShapeType::Capsule: {
            const glm::vec3 core = shape.type == ShapeType::Sphere
                                       ? shape.center
                                       : ClosestPointOnSegment(p, shape.segmentA, shape.segmentB);
            const glm::vec3 v = p - core;
            const float length = glm::length(v);
            // Also catches a point exactly on the core, where length is 0 and the division below
            // would fail.
            if (length <= shape.radius) return p;
            return core + v * (shape.radius / length);
        }
    }
    return p;
}

SurfaceDistance SignedDistance(const ColliderShape& shape, const glm::vec3& p) {
    switch (shape.type) {
        case ShapeType::Sphere:
            return RoundDistance(p, shape.center, shape.radius);
        case ShapeType::Capsule:
            return RoundDistance(p, ClosestPointOnSegment(p, shape.segmentA, shape.segmentB), shape.radius);
        case ShapeType::Box: {
            const glm::vec3 q = ToLocal(shape, p);
            const glm::vec3 d = glm::abs(q) - shape.halfExtents;
            // Zero counts as positive, so a point on a mid-plane still gets a full-length normal
            // from the inside case.
            const glm::vec3 sign(q.x < 0 ? -1.0f : 1.0f, q.y < 0 ? -1.0f : 1.0f, q.z < 0 ? -1.0f : 1.0f);
            SurfaceDistance result;
            // Outside, only the axes beyond a face count. With h = 1 and a local point (2, -3, 0),
            // outside is (1, 2, 0), the distance is the root of 5 and the normal points along (1,
            // -2, 0).
            if (d.x > 0.0f || d.y > 0.0f || d.z > 0.0f) {
                const glm::vec3 outside = glm::max(d, glm::vec3(0.0f));
                result.distance = glm::length(outside);
                result.normal = shape.axes * (sign * outside / result.distance);
                return result;
            }
            // Inside: leave through the nearest face.
            int axis = 0;
            // The entries of d are at most 0 here, and the largest is the nearest face. With h = 1
            // and a local point (0.5, -0.9, 0), d is (-0.5, -0.1, -1): the distance is -0.1 and
            // the normal is the box's -y axis. A tie keeps the earlier axis.
            if (d.y > d[axis]) axis = 1;
            if (d.z > d[axis]) axis = 2;
            result.distance = d[axis];
            result.normal = shape.axes[axis] * sign[axis];
            return result;
        }
    }
    return {};
}

bool SphereOverlapsShape(const ColliderShape& shape, const glm::vec3& center, float radius) {
    switch (shape.type) {
        case ShapeType::Box:
            return BoxSphereOverlap(shape, center, radius);
        case ShapeType::Sphere:
            // PointWithin adds the touch tolerance itself, so the radii are passed without it.
            return PointWithin(center, shape.center, radius + shape.radius);
        case ShapeType::Capsule:
            return PointWithin(center, ClosestPointOnSegment(center, shape.segmentA, shape.segmentB),
                               radius + shape.radius);
    }
    return false;
}

bool ShapesOverlap(const ColliderShape& first, const ColliderShape& second) {
    // Order the pair by type (Box < Sphere < Capsule) so each combination is written once.
    const bool swap = static_cast<int>(first.type) > static_cast<int>(second.type);
    const ColliderShape& a = swap ? second : first;
    const ColliderShape& b = swap ? first : second;
    switch (a.type) {
        case ShapeType::Box:
            if (b.type == ShapeType::Box) return BoxBoxOverlap(a, b);
            if (b.type == ShapeType::Sphere) return BoxSphereOverlap(a, b.center, b.radius);
            return BoxCapsuleOverlap(a, b);
        case ShapeType::Sphere:
            // After ordering, b is a sphere or a capsule here, and a sphere test against either
            // covers the pair.
            return SphereOverlapsShape(b, a.center, a.radius);
        case ShapeType::Capsule: {
            const float reach = a.radius + b.radius;
            // The mid-points lie on the cores: close enough, they settle it (a crowd standing together).
            if (PointWithin(a.center, b.center, reach)) return true;
            glm::vec3 c1, c2;
            const float d2 =
                SegmentSegmentDistanceSquared(a.segmentA, a.segmentB, b.segmentA, b.segmentB, c1, c2);
            // Full test for capsules whose mid-points are too far apart to decide, such as two
            // long ones touching near their ends. The closest points are not used here.
            return d2 <= Square(reach + kTouchTolerance);
        }
    }
    return false;
}

}  // namespace hex
