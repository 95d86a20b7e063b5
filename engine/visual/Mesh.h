#pragma once
// Triangle geometry for the renderer: positions, normals (one per position) and indices, three
// per triangle, counter-clockwise seen from the front (right-handed, y up).
//
// Meshes come from two places, both cached and shared (a mesh is never changed once made):
//   primitives by name: "cube" (1 x 1 x 1), "sphere" (diameter 1), "cylinder" and "capsule"
//     (diameter 1, height 2), "cone" (base diameter 1 at y = -0.5, tip at y = 0.5), "plane"
//     (1 x 1 in the x-z plane, facing +y), "hexagon" (a flat-topped hexagonal prism of
//     circumradius 1 and height 1, corners on the x axis, like the battlefield's cells);
//     all centred on the origin;
//   content files by resource path: "Meshes/Rock" is <content>/Meshes/Rock.json,
//     {"vertices": [x, y, z, ...], "indices": [i, ...], "normals": [x, y, z, ...]} (normals
//     optional: computed from the faces when missing).
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bounds.h"

namespace hex {

class Mesh {
  public:
    Mesh() = default;
    Mesh(std::string_view name, std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
         std::vector<std::uint32_t> indices);

    const std::string& name() const { return name_; }
    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const Bounds& bounds() const { return bounds_; }

    // The named primitive (case-insensitive), or null for a name that is none.
    static std::shared_ptr<const Mesh> Primitive(std::string_view name);
    static bool IsPrimitive(std::string_view name);
    // The mesh file at path, or null with an error (missing, unsafe or malformed; logged once).
    static std::shared_ptr<const Mesh> Load(std::string_view path);
    // A primitive name or a content path; null when neither gives a mesh.
    static std::shared_ptr<const Mesh> Find(std::string_view nameOrPath);
    // Reads a mesh file's JSON text; source names it in messages. Null when malformed.
    static std::shared_ptr<const Mesh> Parse(std::string_view text, std::string_view source);
    // Forgets the content meshes (tests; a changed content root is noticed without this).
    static void ClearCache();

  private:
    void ComputeBounds();

    std::string name_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
};

}  // namespace hex
