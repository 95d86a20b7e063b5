/*
 * Thins meshes by merging vertices that share a grid cell. Coarse tries ever larger cells, has
 * Clustered build a candidate from the source mesh for each, drops those in which
 * HasFoldedTriangles finds a fold, and stops at the first that meets the triangle target.
 * Clustered runs in passes that must keep their order: sum the positions per cell, make output
 * vertices, then rewrite the triangles. Its vertexCell and remap arrays, both indexed by input
 * vertex, carry the results from pass to pass.
 */
#include "engine/render/MeshSimplifier.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace hex {
namespace {

// Normals closer than this (cosine of 60 degrees) are one smooth surface and share a vertex.
constexpr float kSmoothCosine = 0.5f;
// Ends a chain of groups and marks a cell that has none yet; zero can't serve, being a real group
// index.
constexpr std::uint32_t kNone = ~std::uint32_t{0};

// Whether a triangle faces against its corners' normals: a fold the clustering made, which
// back-face culling would turn into a hole.
bool HasFoldedTriangles(const Mesh& mesh) {
    const std::vector<glm::vec3>& p = mesh.positions();
    const std::vector<glm::vec3>& n = mesh.normals();
    const std::vector<std::uint32_t>& indices = mesh.indices();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        // Only the sign counts, so nothing is normalized: a face along +y whose corner normals sum
        // to (0, -3, 0) is a fold, while a triangle of no area gives 0 and passes.
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) return true;
    }
    return false;
}

}  // namespace

Mesh MeshSimplifier::Clustered(const Mesh& mesh, float cellSize) {
    const std::vector<glm::vec3>& positions = mesh.positions();
    const std::vector<glm::vec3>& normals = mesh.normals();
    const std::vector<std::uint32_t>& indices = mesh.indices();
    // Written as a negation so that a NaN size is caught too. A mesh without extent reaches here
    // from Coarse with size 0 and comes back as a plain copy.
    if (!(cellSize > 0.0f) || positions.empty()) return mesh;
    const glm::vec3 origin = mesh.bounds().min();

    // Cells by grid coordinates, then output vertices by (cell, normal bucket).
    std::unordered_map<std::uint64_t, std::uint32_t> cellOf;
    std::vector<glm::vec3> cellSum;
    std::vector<int> cellCount;
    std::vector<std::uint32_t> vertexCell(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const glm::vec3 g = glm::floor((positions[i] - origin) / cellSize);
        // Measured from the box's minimum, coordinates aren't negative and convert to unsigned.
        // Each gets 21 bits, so cell (1, 2, 3) becomes 1 << 42 | 2 << 21 | 3; y or z from 2^21 on
        // would run into its neighbour's bits.
        const std::uint64_t key = (std::uint64_t(std::uint32_t(g.x)) << 42) |
                                  (std::uint64_t(std::uint32_t(g.y)) << 21) |
                                  std::uint64_t(std::uint32_t(g.z));
        auto [it, added] = cellOf.try_emplace(key, static_cast<std::uint32_t>(cellSum.size()));
        if (added) {
            cellSum.emplace_back(0.0f);
            cellCount.push_back(0);
        }
        cellSum[it->second] += positions[i];
        ++cellCount[it->second];
        vertexCell[i] = it->second;
    }

    // Each cell's vertices split into groups of similar normals: the first normal of a group
    // stands for it, and the cell's groups are chained through firstGroup/nextGroup.
    std::vector<std::uint32_t> firstGroup(cellSum.size(), kNone);
    std::vector<std::uint32_t> nextGroup;
    std::vector<glm::vec3> groupNormal;
    std::vector<glm::vec3> outPositions;
    std::vector<glm::vec3> outNormals;
    std::vector<std::uint32_t> remap(positions.size());
    // Needs the finished sums: a vertex made earlier would sit at the mean of only part of its
    // cell.
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const glm::vec3 n = i < normals.size() ? normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        const std::uint32_t cell = vertexCell[i];
        std::uint32_t group = firstGroup[cell];
        // For unit normals the dot product is the cosine: 45 degrees apart gives 0.71 and joins, a
        // cube's faces give 0 and don't.
        while (group != kNone && glm::dot(groupNormal[group], n) < kSmoothCosine)
            group = nextGroup[group];
        if (group == kNone) {
            group = static_cast<std::uint32_t>(outPositions.size());
            outPositions.push_back(cellSum[cell] / static_cast<float>(cellCount[cell]));
            outNormals.emplace_back(0.0f);
            groupNormal.push_back(n);
            nextGroup.push_back(firstGroup[cell]);
            firstGroup[cell] = group;
        }
        outNormals[group] += n;
        remap[i] = group;
    }
    for (glm::vec3& n : outNormals) {
        const float length = glm::length(n);
        // A zero normal matches no group, so it ends up alone with a zero sum; pointing it up
        // avoids dividing by zero.
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }

    std::vector<std::uint32_t> outIndices;
    outIndices.reserve(indices.size() / 2);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Compares cells, not remapped vertices: two groups of one cell differ in index but share
        // a position, and would leave a triangle without area.
        if (vertexCell[a] == vertexCell[b] || vertexCell[b] == vertexCell[c] ||
            vertexCell[a] == vertexCell[c])
            continue;
        outIndices.insert(outIndices.end(), {remap[a], remap[b], remap[c]});
    }
    return Mesh(mesh.name(), std::move(outPositions), std::move(outNormals), std::move(outIndices));
}

Mesh MeshSimplifier::Coarse(const Mesh& mesh, float keepShare) {
    const glm::vec3 size = mesh.bounds().size();
    // The thinnest side that is not flat sets the scale of the cells.
    float thinnest = std::max({size.x, size.y, size.z});
    // A size of (2, 0.01, 1) gives 1: the y side is passed over as flat, or it would make the
    // cells tiny.
    for (int axis = 0; axis < 3; ++axis) {
        if (size[axis] > thinnest * 0.05f) thinnest = std::min(thinnest, size[axis]);
    }
    const auto target = static_cast<std::size_t>(static_cast<float>(mesh.indices().size() / 3) * keepShare);
    // Stays the result if every grid folds a triangle.
    Mesh coarse = mesh;
    for (float cellsAcross : {12.0f, 10.0f, 8.0f, 7.0f, 6.0f, 5.0f, 4.5f, 4.0f, 3.5f, 3.0f}) {
        Mesh candidate = Clustered(mesh, thinnest / cellsAcross);
        if (HasFoldedTriangles(candidate)) continue;
        coarse = std::move(candidate);
        // A grid still above the target is kept as the best so far, and the next coarser one is
        // tried.
        if (coarse.indices().size() / 3 <= target) break;
    }
    return coarse;
}

}  // namespace hex
