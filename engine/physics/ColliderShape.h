#pragma once
// A collider placed in the world (box, sphere or capsule) and the exact geometry on it that
// triggers, queries and contacts use. All tests count touching as overlapping, within
// kTouchTolerance, so that a query exactly at a collider's surface finds it.
#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

#include "engine/core/Bounds.h"

namespace hex {

enum class ShapeType : std::uint8_t { Box, Sphere, Capsule };

inline constexpr float kTouchTolerance = 1e-4f;

// Only the fields of its type are meaningful; the others may hold anything.
struct ColliderShape {
    ShapeType type = ShapeType::Sphere;
    glm::vec3 center{0.0f};       // box and sphere centre, capsule mid-point
    glm::mat3 axes{1.0f};         // box: its local axes in world space (columns)
    glm::vec3 halfExtents{0.0f};  // box
    float radius = 0.0f;          // sphere, capsule
    glm::vec3 segmentA{0.0f};     // capsule: ends of the core segment
    glm::vec3 segmentB{0.0f};
};

// Signed distance from a shape's surface (negative inside) with the outward surface normal.
struct SurfaceDistance {
    float distance = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// Inline: the step computes the bounds of every collider.
inline Bounds ShapeBounds(const ColliderShape& shape) {
    switch (shape.type) {
        case ShapeType::Box: {
            const glm::mat3& m = shape.axes;
            const glm::vec3& h = shape.halfExtents;
            return {shape.center, glm::abs(m[0]) * h.x + glm::abs(m[1]) * h.y + glm::abs(m[2]) * h.z};
        }
        case ShapeType::Sphere:
            return {shape.center, glm::vec3(shape.radius)};
        case ShapeType::Capsule: {
            const glm::vec3 r(shape.radius);
            return Bounds::FromMinMax(glm::min(shape.segmentA, shape.segmentB) - r,
                                      glm::max(shape.segmentA, shape.segmentB) + r);
        }
    }
    return {};
}

// The point of the shape nearest to p; p itself when it is inside.
glm::vec3 ClosestPointOnShape(const ColliderShape& shape, const glm::vec3& p);
SurfaceDistance SignedDistance(const ColliderShape& shape, const glm::vec3& p);

bool SphereOverlapsShape(const ColliderShape& shape, const glm::vec3& center, float radius);
bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b);

// Segment helpers (also used by the contact generator).
glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
// Squared distance between segments p1q1 and p2q2, with the closest points on each.
float SegmentSegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                    const glm::vec3& q2, glm::vec3& c1, glm::vec3& c2);
glm::vec3 ClosestPointOnBox(const ColliderShape& box, const glm::vec3& p);
// The eight corners of a box shape.
void BoxCorners(const ColliderShape& box, glm::vec3 (&corners)[8]);

}  // namespace hex
