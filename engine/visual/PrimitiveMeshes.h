#pragma once
// Builds the primitive meshes that Mesh::Primitive hands out (shapes and sizes listed there).
// Round shapes use 24 segments (fewer for the renderer's coarse copies of them); flat faces get
// their own vertices so edges stay sharp.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/visual/Mesh.h"

namespace hex {

class PrimitiveMeshes {
  public:
    // How finely the round shapes are cut: segments around the axis (a sphere's own count, as it
    // shows them in its outline from any side), rings from pole to pole of a sphere and per
    // hemisphere of a capsule.
    struct Detail {
        int segments;
        int sphereSegments;
        int sphereRings;
        int capRings;
    };
    // What Mesh::Primitive hands out.
    static constexpr Detail kFull{24, 24, 16, 8};

    // The lower-case names, in a fixed order.
    static const std::vector<std::string_view>& Names();
    // The mesh of a lower-case name, or nullopt. Shapes without round parts ignore the detail.
    static std::optional<Mesh> Build(std::string_view name, const Detail& detail = kFull);
};

}  // namespace hex
