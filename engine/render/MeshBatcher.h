#pragma once
// Turns a frame's mesh renderers into instanced batches: one run of instances per mesh, detail
// level and pass, in one instance buffer uploaded once per frame. Objects wholly out of view are
// left out, but for casters whose shadow reaches into view (shadows only); dense meshes small on
// the screen are drawn with a coarse copy.
//
// An opaque object standing above the ground casts a shadow: a blob (ShadowBlob) when that has
// the mesh's outline (round meshes) or the object is small on the screen, else its mesh drawn
// again flattened (ShadowMap draws both). Passes: opaque casters of mesh shadows, the other
// standing opaque objects, the receivers (opaque, flat at ground level: they show the shadows),
// transparent (material alpha < 1, drawn back to front within a batch). Opaque instances go front
// to back within a batch, and the batches the higher first, in that order of passes: seen from
// above, what is higher hides what is lower, and pixels already hidden cost the rasterizer less.
#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "engine/render/GpuMeshCache.h"
#include "engine/render/MeshInstance.h"
#include "engine/render/ShadowBlob.h"

namespace hex {

class Frustum;
class GpuMesh;
class MeshRenderer;
struct CameraView;
struct RenderStats;

struct MeshBatch {
    const GpuMesh* mesh = nullptr;        // drawn lit; null for casters drawn as shadows only
    const GpuMesh* shadowMesh = nullptr;  // drawn as a mesh shadow: the shadow level's copy
    int first = 0;                        // index of the first instance in the instance buffer
    int count = 0;
    float meanTop = 0.0f;  // the mean of its instances' highest points (world y)
};

// Where on the ground (world x, z) a frame's shadows fall; empty when min > max.
struct GroundArea {
    glm::vec2 min{0.0f};
    glm::vec2 max{-1.0f};

    bool empty() const { return min.x > max.x || min.y > max.y; }
    void Add(const glm::vec2& low, const glm::vec2& high);
};

class MeshBatcher {
  public:
    // A dense mesh drawn narrower than the first share of the target's height uses its first
    // coarse copy, narrower than the second the next, and so on (GpuMeshCache's levels). Its width
    // is the middle one of its box's three sides: how round a shape looks goes with its width
    // across, not with its length (a stem, a trunk), and a box's diagonal overstates a ball.
    static constexpr float kDetailShares[GpuMeshCache::kDetailLevels - 1] = {0.2f, 0.1f, 0.02f};
    // Objects whose shadow is narrower than this share of the target's height (6 pixels of 960)
    // cast none.
    static constexpr float kShadowMinShare = 1.0f / 160.0f;
    // Objects that are not round cast their mesh's flattened shadow from this share of the
    // target's height on (as the detail levels, measured across their box): its outline shows.
    static constexpr float kMeshShadowShare = 0.12f;

    explicit MeshBatcher(GpuMeshCache& meshes) : meshes_(meshes) {}
    ~MeshBatcher();
    MeshBatcher(const MeshBatcher&) = delete;
    MeshBatcher& operator=(const MeshBatcher&) = delete;

    void Build(const std::vector<const MeshRenderer*>& renderers, const CameraView& view);

    // The casters of mesh shadows in instance-buffer order (a mesh's batches of each detail level
    // side by side, then its shadow-only ones).
    const std::vector<MeshBatch>& meshCasters() const { return batches_[kMeshCasters]; }
    // The blobs of the other casters whose shadow reaches into view.
    const std::vector<ShadowBlob>& blobs() const { return blobs_; }
    // Where the mesh casters' and blobs' shadows can fall.
    const GroundArea& shadowArea() const { return shadowArea_; }
    // The standing opaque batches drawn lit, in drawing order: the mesh casters, then the rest,
    // each the highest first.
    const std::vector<MeshBatch>& opaque() const { return opaque_; }
    // The opaque batches flat at ground level, the highest first: drawn after the others.
    const std::vector<MeshBatch>& receivers() const { return batches_[kReceivers]; }
    const std::vector<MeshBatch>& transparent() const { return batches_[kTransparent]; }

    // One instanced draw of the batch (its lit mesh, or its shadow mesh) with the program in use;
    // counted in stats. Nothing for a shadow-only batch drawn lit.
    void Draw(const MeshBatch& batch, bool shadow, RenderStats& stats) const;
    void Release();

  private:
    enum Pass : std::uint32_t {
        kMeshCasters = 0,
        kOpaque = 1,
        kReceivers = 2,
        kTransparent = 3,
        kPassCount = 4
    };
    struct Staged {
        MeshInstance instance;
        float top;
    };
    struct SortEntry {
        std::uint64_t key;  // pass, mesh slot, detail, depth
        std::uint32_t staged;
        bool operator<(const SortEntry& other) const { return key < other.key; }
    };
    // What a frame's staging needs beside the view, worked out once.
    struct Sight {
        const Frustum& frustum;
        float pixelsAtUnitDepth;  // a unit at depth z covers this / z pixels of the target's height
        glm::vec3 toSun;
        float shadowSlope;  // how far a shadow reaches sideways per unit of height
    };

    void Stage(const MeshRenderer& renderer, const CameraView& view, const Sight& sight);
    bool ShadowReachesView(const Bounds& box, bool inView, float pixelsPerUnit, float height,
                           const Sight& sight) const;
    // Adds the caster's blob when that has its outline or it covers less than kMeshShadowShare
    // of the target's height; false when its shadow is its flattened mesh.
    bool CastBlob(const glm::mat4& model, const Mesh& mesh, int slot, float share, const Sight& sight);
    void AddMeshShadowArea(const Bounds& box, const Sight& sight);
    void Group();
    void Upload();

    GpuMeshCache& meshes_;
    std::vector<Staged> staged_;  // in the order the renderers came
    std::vector<SortEntry> order_;
    std::vector<MeshInstance> instances_;  // sorted: what the buffer holds
    std::vector<MeshBatch> batches_[kPassCount];
    std::vector<MeshBatch> opaque_;
    std::vector<ShadowBlob> blobs_;
    GroundArea shadowArea_;
    GLuint buffer_ = 0;
    std::size_t bufferBytes_ = 0;
};

}  // namespace hex
