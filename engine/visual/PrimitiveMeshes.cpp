#include "engine/visual/PrimitiveMeshes.h"

#include <glm/glm.hpp>

#include <cmath>

namespace hex {
namespace {

constexpr float kPi = 3.14159265358979f;

// A point of a profile turned about the y axis: distance from the axis, height, and the normal
// in the (outward, up) plane.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
};

class MeshBuilder {
  public:
    explicit MeshBuilder(int segments = PrimitiveMeshes::kFull.segments) : segments_(segments) {}

    std::uint32_t Vertex(const glm::vec3& p, const glm::vec3& n) {
        positions_.push_back(p);
        normals_.push_back(n);
        return static_cast<std::uint32_t>(positions_.size() - 1);
    }

    // Winds the triangle so its front faces `facing`; drops it when it has no area.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& facing) {
        // The cross product is twice the triangle's area long, so the squared length below drops
        // triangles whose doubled area is under 1e-6.
        const glm::vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        if (glm::dot(n, n) < 1e-12f) return;
        // Swapping two corners flips the cross product, so callers may pass corners in either
        // order as long as `facing` is right.
        if (glm::dot(n, facing) < 0.0f) std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }

    // A convex flat polygon (corners in order around it) with its own vertices.
    void FlatPolygon(const std::vector<glm::vec3>& corners, const glm::vec3& normal) {
        const auto first = static_cast<std::uint32_t>(positions_.size());
        for (const glm::vec3& p : corners)
            Vertex(p, normal);
        // A fan from the first corner: four corners give (0,1,2) and (0,2,3). Writing i + 1 < size
        // avoids an unsigned underflow on an empty list.
        for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
            Triangle(first, first + i, first + i + 1, normal);
    }

    // A smooth surface of revolution: the profile from bottom to top, turned a full circle.
    void Revolve(const std::vector<ProfilePoint>& profile) {
        const auto first = static_cast<std::uint32_t>(positions_.size());
        const auto columns = static_cast<std::uint32_t>(segments_ + 1);  // the seam is doubled
        for (const ProfilePoint& point : profile) {
            for (int s = 0; s <= segments_; ++s) {
                const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments_);
                const glm::vec3 out(std::cos(angle), 0.0f, std::sin(angle));
                Vertex(out * point.radius + glm::vec3(0, point.y, 0),
                       glm::normalize(out * point.normal.x + glm::vec3(0, point.normal.y, 0)));
            }
        }
        for (std::uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
            for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments_); ++s) {
                const std::uint32_t a = first + ring * columns + s;
                const std::uint32_t b = a + 1;
                const std::uint32_t c = a + columns;
                const std::uint32_t d = c + 1;
                const glm::vec3 facing = normals_[a] + normals_[b] + normals_[c] + normals_[d];
                Triangle(a, c, b, facing);
                Triangle(b, c, d, facing);
            }
        }
    }

    // A flat disc (a polygon of the builder's segments) of radius r at height y, facing up or down.
    void Disc(float radius, float y, bool up) { Polygon(radius, y, up, segments_); }
    // A regular polygon of radius r at height y, facing up or down.
    void Polygon(float radius, float y, bool up, int corners, float startAngle = 0.0f) {
        std::vector<glm::vec3> ring;
        for (int s = 0; s < corners; ++s) {
            const float angle = startAngle + 2.0f * kPi * static_cast<float>(s) / static_cast<float>(corners);
            ring.emplace_back(std::cos(angle) * radius, y, std::sin(angle) * radius);
        }
        FlatPolygon(ring, glm::vec3(0, up ? 1.0f : -1.0f, 0));
    }

    // Moves the arrays out, so the builder must not be used afterwards.
    Mesh Take(std::string_view name) {
        return Mesh(name, std::move(positions_), std::move(normals_), std::move(indices_));
    }

  private:
    int segments_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<std::uint32_t> indices_;
};

// A quarter circle of a sphere of the given radius centred at height cy, from polar angle
// `from` to `to` (0 = bottom pole, pi = top pole).
void AppendArc(std::vector<ProfilePoint>& profile, float radius, float cy, float from, float to, int steps) {
    // Both ends are included: 8 steps append 9 points. `steps` must not be 0, as it divides.
    for (int i = 0; i <= steps; ++i) {
        const float theta = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        // theta 0 gives (0, -1), pi / 2 gives (1, 0) and pi gives (0, 1), so the profile runs
        // upward as Revolve expects.
        const glm::vec2 n(std::sin(theta), -std::cos(theta));
        profile.push_back({radius * n.x, cy + radius * n.y, n});
    }
}

Mesh Cube() {
    MeshBuilder b;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            // u and v are the other two axes at half length. For +x the centre is (0.5, 0, 0) and
            // the first corner (0.5, -0.5, -0.5).
            const glm::vec3 u = axes[(axis + 1) % 3] * 0.5f;
            const glm::vec3 v = axes[(axis + 2) % 3] * 0.5f;
            const glm::vec3 c = n * 0.5f;
            b.FlatPolygon({c - u - v, c + u - v, c + u + v, c - u + v}, n);
        }
    }
    return b.Take("cube");
}

Mesh Sphere(const PrimitiveMeshes::Detail& detail) {
    MeshBuilder b(detail.sphereSegments);
    std::vector<ProfilePoint> profile;
    AppendArc(profile, 0.5f, 0.0f, 0.0f, kPi, detail.sphereRings);
    b.Revolve(profile);
    return b.Take("sphere");
}

Mesh Capsule(const PrimitiveMeshes::Detail& detail) {
    MeshBuilder b(detail.segments);
    std::vector<ProfilePoint> profile;
    AppendArc(profile, 0.5f, -0.5f, 0.0f, kPi / 2, detail.capRings);
    AppendArc(profile, 0.5f, 0.5f, kPi / 2, kPi, detail.capRings);
    b.Revolve(profile);
    return b.Take("capsule");
}

Mesh Cylinder(const PrimitiveMeshes::Detail& detail) {
    MeshBuilder b(detail.segments);
    b.Revolve({{0.5f, -1.0f, {1, 0}}, {0.5f, 1.0f, {1, 0}}});
    b.Disc(0.5f, 1.0f, true);
    b.Disc(0.5f, -1.0f, false);
    return b.Take("cylinder");
}

Mesh Cone(const PrimitiveMeshes::Detail& detail) {
    MeshBuilder b(detail.segments);
    const glm::vec2 side = glm::normalize(glm::vec2(1.0f, 0.5f));  // normal of a 0.5-in-1 slope
    b.Revolve({{0.5f, -0.5f, side}, {0.0f, 0.5f, side}});
    b.Disc(0.5f, -0.5f, false);
    return b.Take("cone");
}

Mesh Plane() {
    MeshBuilder b;
    b.FlatPolygon({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}}, {0, 1, 0});
    return b.Take("plane");
}

Mesh Hexagon() {
    MeshBuilder b;
    b.Polygon(1.0f, 0.5f, true, 6);
    b.Polygon(1.0f, -0.5f, false, 6);
    for (int k = 0; k < 6; ++k) {
        const float a0 = kPi / 3 * static_cast<float>(k);
        const float a1 = kPi / 3 * static_cast<float>(k + 1);
        const glm::vec3 p0(std::cos(a0), 0, std::sin(a0));
        const glm::vec3 p1(std::cos(a1), 0, std::sin(a1));
        const glm::vec3 up(0, 0.5f, 0);
        b.FlatPolygon({p0 - up, p1 - up, p1 + up, p0 + up}, glm::normalize(p0 + p1));
    }
    return b.Take("hexagon");
}

}  // namespace

const std::vector<std::string_view>& PrimitiveMeshes::Names() {
    static const std::vector<std::string_view> names = {"cube", "sphere", "cylinder", "capsule",
                                                        "cone", "plane",  "hexagon"};
    return names;
}

std::optional<Mesh> PrimitiveMeshes::Build(std::string_view name, const Detail& detail) {
    if (name == "cube") return Cube();
    if (name == "sphere") return Sphere(detail);
    if (name == "cylinder") return Cylinder(detail);
    if (name == "capsule") return Capsule(detail);
    if (name == "cone") return Cone(detail);
    if (name == "plane") return Plane();
    if (name == "hexagon") return Hexagon();
    return std::nullopt;
}

}  // namespace hex
