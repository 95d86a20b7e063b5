/*
 * Tests the geometry beneath the colliders without any scene or world: overlap between pairs of
 * shapes, and signed distance to a box. Small builders fill in just the fields each shape type
 * needs. A table of hand-computed pairs sits right at or just past contact, and a random trial
 * compares the capsule and box test with a slower distance found by sampling. Throughout, touching
 * counts as overlapping.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace hex {
namespace {

// Takes half sizes, so a half of 0.5 makes a unit box. The columns of the rotation matrix become
// the box's axes in the world.
ColliderShape BoxShape(const glm::vec3& center, const glm::vec3& half,
                       const glm::quat& rotation = {1, 0, 0, 0}) {
    ColliderShape s;
    s.type = ShapeType::Box;
    s.center = center;
    s.halfExtents = half;
    s.axes = glm::mat3_cast(rotation);
    return s;
}

ColliderShape SphereShape(const glm::vec3& center, float radius) {
    ColliderShape s;
    s.type = ShapeType::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

// The two points are the ends of the core segment; the round caps reach a further radius beyond
// them. The centre is derived here so that it cannot disagree with the segment.
ColliderShape CapsuleShape(const glm::vec3& a, const glm::vec3& b, float radius) {
    ColliderShape s;
    s.type = ShapeType::Capsule;
    s.segmentA = a;
    s.segmentB = b;
    s.center = (a + b) * 0.5f;
    s.radius = radius;
    return s;
}

TEST(ColliderShape, OverlapTestsMatchTheGeometry) {
    const glm::vec3 unit(0.5f);
    const float root2 = std::sqrt(2.0f);
    struct Case {
        const char* what;
        ColliderShape a, b;
        bool overlap;
    };
    // Contact distances come from the nearest features. The box edge at (0.5, 0.5) is 0.4 x root2
    // = 0.5657 from a capsule core at (0.9, 0.9), so radius 0.5657 touches and 0.555 does not. The
    // box corner is sqrt(3 x 0.25) = sqrt(0.75) from (1, 1, 1). The crossed capsules have cores 1
    // apart and radii that add up to 1.
    const Case cases[] = {
        {"boxes face to face", BoxShape({0, 0, 0}, unit), BoxShape({1, 0, 0}, unit), true},
        {"boxes apart", BoxShape({0, 0, 0}, unit), BoxShape({1.01f, 0, 0}, unit), false},
        // Turned 45 degrees about y, the second box reaches root2 / 2 toward the first.
        {"turned box corner touching", BoxShape({0, 0, 0}, unit),
         BoxShape({0.5f + root2 / 2, 0, 0}, unit, Euler(0, 45, 0)), true},
        {"turned box corner apart", BoxShape({0, 0, 0}, unit),
         BoxShape({0.51f + root2 / 2, 0, 0}, unit, Euler(0, 45, 0)), false},
        // Edge against edge: both turned, only the cross-product axes separate them.
        {"crossed edges apart", BoxShape({0, 0, 0}, unit, Euler(45, 0, 0)),
         BoxShape({0, root2 + 0.01f, 0}, unit, Euler(0, 45, 0)), false},
        {"crossed edges touching", BoxShape({0, 0, 0}, unit, Euler(45, 0, 0)),
         BoxShape({0, root2 / 2 + 0.5f, 0}, unit, Euler(0, 0, 0)), true},
        {"capsule across a box edge", BoxShape({0, 0, 0}, unit),
         CapsuleShape({0.9f, 0.9f, -3}, {0.9f, 0.9f, 3}, 0.5657f), true},
        {"capsule past a box edge", BoxShape({0, 0, 0}, unit),
         CapsuleShape({0.9f, 0.9f, -3}, {0.9f, 0.9f, 3}, 0.555f), false},
        {"capsule through a box", BoxShape({0, 0, 0}, unit), CapsuleShape({-3, 0, 0}, {3, 0, 0}, 0.1f), true},
        {"sphere at a box corner", BoxShape({0, 0, 0}, unit), SphereShape({1, 1, 1}, std::sqrt(0.75f)), true},
        {"sphere off a box corner", BoxShape({0, 0, 0}, unit),
         SphereShape({1, 1, 1}, std::sqrt(0.75f) - 0.01f), false},
        {"crossed capsules touching", CapsuleShape({-2, 0, 0}, {2, 0, 0}, 0.5f),
         CapsuleShape({0, 1, -2}, {0, 1, 2}, 0.5f), true},
        {"crossed capsules apart", CapsuleShape({-2, 0, 0}, {2, 0, 0}, 0.5f),
         CapsuleShape({0, 1.01f, -2}, {0, 1.01f, 2}, 0.5f), false},
        {"capsule and sphere", CapsuleShape({0, -1, 0}, {0, 1, 0}, 0.5f), SphereShape({0, 2, 0}, 0.5f), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.what;
        // The answer may not depend on argument order, which matters for pairs of two different
        // types.
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

// Capsule against box has shortcuts (through the box, outside the box widened by the radius)
// before its exact edge tests; compare all paths with the distance sampled along the segment.
TEST(ColliderShape, CapsuleAgainstBoxAgreesWithSampledDistance) {
    // The fixed seed makes a failing trial number reproducible on the next run.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f);
    std::uniform_real_distribution<float> size(0.1f, 1.5f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    int near = 0, apart = 0, touching = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const ColliderShape box = BoxShape({0, 0, 0}, {size(random), size(random), size(random)},
                                           Euler(angle(random), angle(random), angle(random)));
        const glm::vec3 a(coordinate(random), coordinate(random), coordinate(random));
        const glm::vec3 b(coordinate(random), coordinate(random), coordinate(random));
        const float radius = size(random) * 0.5f;
        float nearest = 1e9f;
        // Both ends of the segment are sampled, hence 2001 points for 2000 intervals.
        for (int i = 0; i <= 2000; ++i) {
            const glm::vec3 p = a + (b - a) * (static_cast<float>(i) / 2000.0f);
            nearest = std::min(nearest, glm::length(ClosestPointOnBox(box, p) - p));
        }
        // The sampled distance overshoots by at most half a sample step; skip the close calls.
        const float step = glm::length(b - a) / 2000.0f;
        // For a segment 6 long a step is 0.003, so with radius 0.5 anything between 0.497 and
        // 0.504 is left out. Outside that band the sampled answer can be relied on, since sampling
        // never finds a distance below the true one.
        if (nearest > radius - step && nearest < radius + step + 1e-3f) continue;
        const bool overlap = nearest <= radius;
        (overlap ? touching : apart)++;
        // Leaves out segments that pass through the box, where the distance is 0, and those far
        // from it, because shortcuts can settle both.
        if (nearest > 0.0f && nearest < radius + 0.5f) ++near;
        ASSERT_EQ(ShapesOverlap(box, CapsuleShape(a, b, radius)), overlap)
            << "trial " << trial << ": sampled distance " << nearest << ", radius " << radius;
    }
    // These counts guard the test itself: if the ranges above were changed so that nearly every
    // trial was easy or skipped, the loop would still pass.
    EXPECT_GT(near, 300) << "enough cases reach the exact edge tests";
    EXPECT_GT(touching, 300);
    EXPECT_GT(apart, 300);
}

TEST(ColliderShape, SignedDistanceLeavesThroughTheNearestFace) {
    const ColliderShape box = BoxShape({0, -0.5f, 0}, {10, 0.5f, 10});
    // The box spans y from -1 to 0 and x from -10 to 10. The point is 0.1 below the top and 0.2
    // from the side, so the way out is up and the distance is -0.1.
    const SurfaceDistance inside = SignedDistance(box, {9.8f, -0.1f, 0});
    EXPECT_NEAR(inside.distance, -0.1f, 1e-5f);
    EXPECT_NEAR(inside.normal.y, 1.0f, 1e-6f);
    // The nearest point is the edge at (10, 0, 0). The offset (1, 1, 0) has length root2, and the
    // normal is that offset scaled to length 1.
    const SurfaceDistance outside = SignedDistance(box, {11, 1, 0});
    EXPECT_NEAR(outside.distance, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(outside.normal.x, std::sqrt(0.5f), 1e-5f);
}

}  // namespace
}  // namespace hex
