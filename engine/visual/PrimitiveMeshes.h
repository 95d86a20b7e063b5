#pragma once
// Builds the primitive meshes that Mesh::Primitive hands out (shapes and sizes listed there).
// Round shapes use 24 segments; flat faces get their own vertices so edges stay sharp.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/visual/Mesh.h"

namespace hex {

class PrimitiveMeshes {
  public:
    // The lower-case names, in a fixed order.
    static const std::vector<std::string_view>& Names();
    // The mesh of a lower-case name, or nullopt.
    static std::optional<Mesh> Build(std::string_view name);
};

}  // namespace hex
