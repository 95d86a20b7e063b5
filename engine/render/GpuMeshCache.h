#pragma once
// The GPU copies of the meshes drawn so far, each uploaded once and found again by the mesh's
// address (meshes are shared and never change once made). A dense mesh is kept at four levels
// of detail: itself and ever coarser copies (MeshSimplifier), for drawing it smaller on the
// screen and, the coarsest, for its shadow when that is drawn from the mesh. Slots are small dense
// numbers, so a frame's batches can be sorted by them.
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/GpuMesh.h"

namespace hex {

class Mesh;

class GpuMeshCache {
  public:
    static constexpr int kDetailLevels = 4;
    // Share of the triangles each level keeps at most (level 0 is the mesh itself).
    static constexpr float kLevelShares[kDetailLevels] = {1.0f, 0.4f, 0.2f, 0.08f};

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
