#include "engine/physics/Contact.h"

#include <glm/geometric.hpp>

namespace hex {
namespace {

bool Push(Contact* out, int capacity, int& count, const Contact& contact) {
    if (count >= capacity) return false;
    out[count++] = contact;
    return true;
}

// The point of a fixed round shape's core (its centre, or the point of its segment) nearest to
// a box, refined by a few alternating projections.
glm::vec3 CoreNearBox(const ColliderShape& round, const ColliderShape& box) {
    if (round.type == ShapeType::Sphere) return round.center;
    glm::vec3 core = ClosestPointOnSegment(box.center, round.segmentA, round.segmentB);
    for (int i = 0; i < 3; ++i) {
        core = ClosestPointOnSegment(ClosestPointOnBox(box, core), round.segmentA, round.segmentB);
    }
    return core;
}

}  // namespace

int ContactGenerator::Generate(const ColliderShape& moving, const ColliderShape& fixed, float margin,
                               Contact* out, int capacity) {
    switch (moving.type) {
        case ShapeType::Sphere:
            return SphereContacts(moving.center, moving.radius, fixed, margin, out, capacity);
        case ShapeType::Capsule: {
            // Both ends and the middle: a capsule lying on a surface rests on them.
            int count = SphereContacts(moving.segmentA, moving.radius, fixed, margin, out, capacity);
            count +=
                SphereContacts(moving.segmentB, moving.radius, fixed, margin, out + count, capacity - count);
            count += SphereContacts((moving.segmentA + moving.segmentB) * 0.5f, moving.radius, fixed, margin,
                                    out + count, capacity - count);
            return count;
        }
        case ShapeType::Box:
            return BoxContacts(moving, fixed, margin, out, capacity);
    }
    return 0;
}

int ContactGenerator::SphereContacts(const glm::vec3& center, float radius, const ColliderShape& fixed,
                                     float margin, Contact* out, int capacity) {
    const SurfaceDistance surface = SignedDistance(fixed, center);
    const float separation = surface.distance - radius;
    if (separation >= margin || capacity <= 0) return 0;
    out[0] = {center - surface.normal * radius, surface.normal, separation};
    return 1;
}

int ContactGenerator::BoxContacts(const ColliderShape& box, const ColliderShape& fixed, float margin,
                                  Contact* out, int capacity) {
    int count = 0;
    glm::vec3 corners[8];
    BoxCorners(box, corners);
    for (const glm::vec3& corner : corners) {
        const SurfaceDistance surface = SignedDistance(fixed, corner);
        if (surface.distance < margin) Push(out, capacity, count, {corner, surface.normal, surface.distance});
    }
    if (fixed.type == ShapeType::Box) {
        // A small fixed box (a post, a step) poking into a face of the moving one.
        BoxCorners(fixed, corners);
        for (const glm::vec3& corner : corners) {
            const SurfaceDistance surface = SignedDistance(box, corner);
            if (surface.distance < margin)
                Push(out, capacity, count, {corner, -surface.normal, surface.distance});
        }
        return count;
    }
    // A round fixed shape pressing into a face, where no corner reaches it.
    const glm::vec3 core = CoreNearBox(fixed, box);
    const SurfaceDistance surface = SignedDistance(box, core);
    const float separation = surface.distance - fixed.radius;
    if (separation < margin) {
        const glm::vec3 point = surface.distance > 0.0f ? core - surface.normal * surface.distance : core;
        Push(out, capacity, count, {point, -surface.normal, separation});
    }
    return count;
}

}  // namespace hex
