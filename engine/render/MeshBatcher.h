#pragma once
// Turns a frame's mesh renderers into instanced batches: one run of instances per mesh, detail
// level and pass, in one instance buffer uploaded once per frame. Objects wholly out of view are
// left out, but for casters whose shadow reaches into view (drawn as shadows only); dense meshes
// small on the screen are drawn with a coarse copy.
//
// Passes: opaque casters (objects standing above the ground, drawn again as shadows), opaque
// unshadowed (flat things at ground level, and standing ones whose shadow would be a speck on the
// screen), transparent (material alpha < 1, drawn back to front within a batch). Opaque instances
// go front to back within a batch, and the batches the higher first, casters before the
// unshadowed: seen from above, what is higher hides what is lower, and pixels already hidden cost
// the rasterizer less.
#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "engine/render/GpuMeshCache.h"
#include "engine/render/MeshInstance.h"

namespace hex {

class Frustum;
class GpuMesh;
class MeshRenderer;
struct CameraView;
struct RenderStats;

struct MeshBatch {
    const GpuMesh* mesh = nullptr;        // drawn lit; null for casters drawn as shadows only
    const GpuMesh* shadowMesh = nullptr;  // drawn as the shadow: the coarsest copy
    int first = 0;                        // index of the first instance in the instance buffer
    int count = 0;
    float meanTop = 0.0f;  // the mean of its instances' highest points (world y)
};

class MeshBatcher {
  public:
    // A dense mesh drawn smaller than the first share of the target's height uses its first
    // coarse copy, smaller than the second the next, and so on (GpuMeshCache's levels).
    static constexpr float kDetailShares[GpuMeshCache::kDetailLevels - 1] = {0.2f, 0.1f, 0.04f};
    // Objects whose shadow is narrower than this share of the target's height (6 pixels of 960)
    // cast none.
    static constexpr float kShadowMinShare = 1.0f / 160.0f;

    explicit MeshBatcher(GpuMeshCache& meshes) : meshes_(meshes) {}
    ~MeshBatcher();
    MeshBatcher(const MeshBatcher&) = delete;
    MeshBatcher& operator=(const MeshBatcher&) = delete;

    void Build(const std::vector<const MeshRenderer*>& renderers, const CameraView& view);

    // The casters in instance-buffer order (a mesh's batches of each detail level side by side,
    // then its shadow-only ones).
    const std::vector<MeshBatch>& casters() const { return batches_[kCasters]; }
    // Every opaque batch drawn lit, in drawing order: the casters, then the unshadowed, each the
    // highest first.
    const std::vector<MeshBatch>& opaque() const { return opaque_; }
    const std::vector<MeshBatch>& transparent() const { return batches_[kTransparent]; }

    // One instanced draw of the batch (its lit mesh, or its shadow mesh) with the program in use;
    // counted in stats. Nothing for a shadow-only batch drawn lit.
    void Draw(const MeshBatch& batch, bool shadow, RenderStats& stats) const;
    void Release();

  private:
    enum Pass : std::uint32_t { kCasters = 0, kUnshadowed = 1, kTransparent = 2, kPassCount = 3 };
    struct Staged {
        MeshInstance instance;
        float top;
    };
    struct SortEntry {
        std::uint64_t key;  // pass, mesh slot, detail, depth
        std::uint32_t staged;
        bool operator<(const SortEntry& other) const { return key < other.key; }
    };

    void Stage(const MeshRenderer& renderer, const CameraView& view, const Frustum& frustum,
               float pixelsAtUnitDepth, float slope);
    void Group();
    void Upload();

    GpuMeshCache& meshes_;
    std::vector<Staged> staged_;  // in the order the renderers came
    std::vector<SortEntry> order_;
    std::vector<MeshInstance> instances_;  // sorted: what the buffer holds
    std::vector<MeshBatch> batches_[kPassCount];
    std::vector<MeshBatch> opaque_;
    GLuint buffer_ = 0;
    std::size_t bufferBytes_ = 0;
};

}  // namespace hex
