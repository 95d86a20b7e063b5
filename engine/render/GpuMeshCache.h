#pragma once
// The GPU copies of the meshes drawn so far, each uploaded once and found again by the mesh's
// address (meshes are shared and never change once made). A dense mesh is kept at four levels
// of detail: itself and ever coarser copies, for drawing it smaller on the screen and (level
// kShadowLevel) for its shadow when that is drawn from the mesh. A round primitive's copies are
// the primitive cut with fewer segments (regular, and as round as their triangles allow); other
// meshes' copies come from MeshSimplifier. Slots are small dense numbers, so a frame's batches can
// be sorted by them.
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/visual/PrimitiveMeshes.h"

namespace hex {

class Mesh;

class GpuMeshCache {
  public:
    static constexpr int kDetailLevels = 4;
    // Share of the triangles each level of a simplified mesh keeps at most (level 0 is the mesh
    // itself).
    static constexpr float kLevelShares[kDetailLevels] = {1.0f, 0.2f, 0.08f, 0.03f};
    // How finely each level cuts a round primitive, down to four segments (a square prism, a
    // pyramid) for specks, whose spheres keep an octagon's outline (eight segments, two rings).
    // Segment counts stay multiples of four and ring counts even, so every copy touches the same
    // box as the primitive.
    static constexpr PrimitiveMeshes::Detail kPrimitiveDetails[kDetailLevels] = {
        PrimitiveMeshes::kFull, {12, 12, 6, 3}, {8, 8, 4, 2}, {4, 8, 2, 1}};
    // The copy a mesh's flattened shadow is drawn with: coarse, but still round where it is.
    static constexpr int kShadowLevel = 2;

    // The mesh as the given level draws it (level 0: the mesh itself; a mesh that is not dense is
    // the same at every level).
    static Mesh CoarseCopy(const Mesh& mesh, int level);

    // The slot of the mesh's GPU copies, uploading them the first time (or when a new mesh took
    // a freed one's address). Needs a current GL context.
    int SlotOf(const Mesh& mesh);
    // The copy at a level of detail, 0 (full) to kDetailLevels - 1 (coarsest); a mesh that is not
    // dense is the same at every level.
    const GpuMesh& At(int slot, int level) const;
    // Whether a shadow blob has the mesh's own outline (ShadowBlob::FitsRound).
    bool IsRound(int slot) const { return entries_[static_cast<std::size_t>(slot)].round; }
    int size() const { return static_cast<int>(entries_.size()); }
    void Release();

  private:
    struct Entry {
        // Level 0 always; the coarser levels only for a dense mesh.
        std::array<std::unique_ptr<GpuMesh>, kDetailLevels> levels;
        bool round = false;
    };
    static void Upload(Entry& entry, const Mesh& mesh);

    std::unordered_map<const Mesh*, int> slots_;
    std::vector<Entry> entries_;
};

}  // namespace hex
