#pragma once
// A coarser copy of a dense mesh for drawing it small: the renderer's geometry work (on one core
// under software rendering) grows with the triangles, and a 24-segment sphere a hundred pixels
// across looks the same with a third of them, and its shadow with a fifth.
//
// Vertex clustering: the mesh's box is cut into cubic cells, every vertex moves to the mean of its
// cell, and triangles left with two corners in one cell go. Vertices of a cell whose normals are more
// than 60 degrees apart (a cube's faces, a cylinder's rim) stay apart, so hard edges stay hard; all of a
// cell's vertices share its position, so no cracks open.
#include <cstddef>

#include "engine/visual/Mesh.h"

namespace hex {

class MeshSimplifier {
  public:
    // Meshes with at most this many triangles are drawn as they are.
    static constexpr std::size_t kDenseTriangles = 40;

    // Whether the mesh is dense enough for a coarse copy.
    static bool IsDense(const Mesh& mesh) { return mesh.indices().size() / 3 > kDenseTriangles; }
    // A coarse copy: the finest cell grid that keeps at most keepShare of the triangles (or the
    // coarsest tried, down to three cells across the mesh's thinnest side); grids that fold a
    // triangle over are passed by.
    static Mesh Coarse(const Mesh& mesh, float keepShare);
    // The mesh clustered on cells of the given edge length.
    static Mesh Clustered(const Mesh& mesh, float cellSize);
};

}  // namespace hex
