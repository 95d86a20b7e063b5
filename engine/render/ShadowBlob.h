#pragma once
// A soft dark ellipse on the shadow plane standing in for an object's shadow: the shadow, cast
// along the sun, of the ellipsoid that fills the object's mesh bounds. Exact for round meshes
// (spheres; capsules nearly), close for boxes, cones and cylinders while they are small on the
// screen. A blob costs one quad (BlobShadowDrawer), where flattening the mesh again costs all of
// its triangles.
#include <glm/glm.hpp>

#include "engine/core/Bounds.h"

namespace hex {

class Mesh;

struct ShadowBlob {
    // The ellipse is centre + u * axisU + v * axisV for u * u + v * v <= 1 (world x, z on the plane).
    glm::vec2 centre{0.0f};
    glm::vec2 axisU{0.0f};
    glm::vec2 axisV{0.0f};

    // Half the size, along x and z, of the box around the ellipse and a soft rim drawn around it.
    glm::vec2 Reach() const;
    // The radius of the ellipse across its narrower axis.
    float NarrowRadius() const;
    // The blob widened across to at least minRadius, so a thin shadow never falls between the
    // texels of a coarse map; strength (at most 1) keeps its darkness across its width the same.
    ShadowBlob Widened(float minRadius, float& strength) const;

    // The blob of a mesh with these local bounds drawn with this model matrix, in sunlight from
    // toSun (unit, above the horizon) onto the plane y = planeY. What lies below the plane casts
    // nothing: an object sunk into the ground throws the shadow of the part above it.
    static ShadowBlob Cast(const glm::mat4& model, const Bounds& meshBounds, const glm::vec3& toSun,
                           float planeY);
    // Whether every vertex of the mesh lies within (a hair beyond) the ellipsoid filling its
    // bounds, so that a blob has the mesh's own outline at any size. Flat meshes are not round.
    static bool FitsRound(const Mesh& mesh);
};

}  // namespace hex
