#include "engine/render/MeshBatcher.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SceneLight.h"
#include "engine/visual/MeshRenderer.h"

namespace hex {
namespace {

// Key layout, high bits first: pass (2), mesh slot (27), detail level (3), depth (32).
constexpr int kPassShift = 62;
constexpr int kSlotShift = 35;
constexpr int kLevelShift = 32;
constexpr std::uint64_t kSlotMask = (std::uint64_t{1} << 27) - 1;
constexpr std::uint64_t kLevelMask = 7;
constexpr int kShadowLevel = GpuMeshCache::kShadowLevel;
// Casters out of view whose shadow reaches into it: after the coarsest level of their mesh, so
// the shadow map draws them in the same run.
constexpr std::uint64_t kShadowOnlyLevel = GpuMeshCache::kDetailLevels;
static_assert(kShadowOnlyLevel <= kLevelMask, "the levels fit their bits of the key");

// Non-negative floats order like their bit patterns.
std::uint32_t DepthBits(float depth) {
    const float clamped = depth > 0.0f ? depth : 0.0f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &clamped, sizeof bits);
    return bits;
}

// How far a shadow reaches sideways per unit of height above the shadow plane.
float ShadowSlope(const glm::vec3& toSun) {
    return glm::length(glm::vec2(toSun.x, toSun.z)) / toSun.y;
}

// The middle one of the box's three sides.
float MiddleSide(const Bounds& box) {
    const glm::vec3& e = box.extents;
    return 2.0f * std::max(std::min(e.x, e.y), std::min(std::max(e.x, e.y), e.z));
}

// The detail level for an object as wide as this share of the target's height.
std::uint64_t DetailLevel(float share) {
    std::uint64_t level = 0;
    for (float threshold : MeshBatcher::kDetailShares) {
        if (share >= threshold) break;
        ++level;
    }
    return level;
}

// The box grown sideways by as far as its shadow can reach from it.
Bounds WithShadowReach(Bounds box, float top, float slope) {
    const float reach = (top - SceneLight::kShadowPlaneY) * slope;
    box.extents.x += reach;
    box.extents.z += reach;
    return box;
}

glm::vec2 Ground(const glm::vec3& v) {
    return {v.x, v.z};
}

}  // namespace

void GroundArea::Add(const glm::vec2& low, const glm::vec2& high) {
    if (empty()) {
        min = low;
        max = high;
        return;
    }
    min = glm::min(min, low);
    max = glm::max(max, high);
}

MeshBatcher::~MeshBatcher() {
    Release();
}

void MeshBatcher::Release() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    buffer_ = 0;
    bufferBytes_ = 0;
}

void MeshBatcher::Build(const std::vector<const MeshRenderer*>& renderers, const CameraView& view) {
    staged_.clear();
    order_.clear();
    blobs_.clear();
    shadowArea_ = GroundArea{};
    const Frustum frustum(view.viewProjection);
    const glm::vec3 toSun = SceneLight::ToSun();
    const Sight sight{frustum, view.projection[1][1] * 0.5f * static_cast<float>(view.height), toSun,
                      ShadowSlope(toSun)};
    for (const MeshRenderer* renderer : renderers)
        Stage(*renderer, view, sight);
    Group();
    Upload();
}

void MeshBatcher::Stage(const MeshRenderer& renderer, const CameraView& view, const Sight& sight) {
    const Material& material = renderer.renderMaterial();
    const Color& color = material.color();
    if (!(color.a > 0.0f)) return;  // fully clear: nothing to see
    const Mesh& mesh = renderer.mesh();
    const glm::mat4 model = view.poses.Matrix(renderer.transform());
    const Bounds box = mesh.bounds().Transformed(model);
    const float top = box.max().y;
    const float depth = glm::dot(box.center - view.position, view.forward);
    // Pixels per world unit at the object's depth; anything at or behind the eye counts as huge.
    const float pixelsPerUnit =
        depth > 0.0f ? sight.pixelsAtUnitDepth / depth : std::numeric_limits<float>::max();
    const float height = static_cast<float>(view.height);
    const bool inView = sight.frustum.Overlaps(box);

    Pass pass = color.a < 1.0f ? kTransparent : top <= SceneLight::kCasterMinTop ? kReceivers : kOpaque;
    const bool shadowInView = pass == kOpaque && ShadowReachesView(box, inView, pixelsPerUnit, height, sight);
    if (!inView && !shadowInView) return;
    const int slot = meshes_.SlotOf(mesh);
    if (meshes_.At(slot, 0).empty()) return;

    const float pixels = 2.0f * glm::length(box.extents) * pixelsPerUnit;
    if (shadowInView && !CastBlob(model, mesh, slot, pixels / height, sight)) {
        pass = kMeshCasters;
        AddMeshShadowArea(box, sight);
    }
    if (!inView && pass != kMeshCasters) return;  // its blob is all there is to draw
    const std::uint64_t level =
        inView ? DetailLevel(MiddleSide(box) * pixelsPerUnit / height) : kShadowOnlyLevel;
    std::uint32_t depthKey = DepthBits(depth);
    if (pass == kTransparent) depthKey = ~depthKey;  // far first
    const std::uint64_t key = (std::uint64_t{pass} << kPassShift) | (std::uint64_t(slot) << kSlotShift) |
                              (level << kLevelShift) | depthKey;
    order_.push_back({key, static_cast<std::uint32_t>(staged_.size())});
    const Color& emission = material.emissionColor();
    staged_.push_back({{model, glm::vec4(color.r, color.g, color.b, color.a),
                        glm::vec3(emission.r, emission.g, emission.b)},
                       top});
}

bool MeshBatcher::ShadowReachesView(const Bounds& box, bool inView, float pixelsPerUnit, float height,
                                    const Sight& sight) const {
    // A shadow is at least as wide as the object's narrower side across the ground; thinner on
    // the screen than kShadowMinShare it is a speck, not worth drawing.
    const float shadowWidth = 2.0f * std::min(box.extents.x, box.extents.z) * pixelsPerUnit;
    if (shadowWidth < kShadowMinShare * height) return false;
    return inView || sight.frustum.Overlaps(WithShadowReach(box, box.max().y, sight.shadowSlope));
}

bool MeshBatcher::CastBlob(const glm::mat4& model, const Mesh& mesh, int slot, float share,
                           const Sight& sight) {
    if (!meshes_.IsRound(slot) && share >= kMeshShadowShare) return false;
    const ShadowBlob blob = ShadowBlob::Cast(model, mesh.bounds(), sight.toSun, SceneLight::kShadowPlaneY);
    blobs_.push_back(blob);
    const glm::vec2 reach = blob.Reach();
    shadowArea_.Add(blob.centre - reach, blob.centre + reach);
    return true;
}

void MeshBatcher::AddMeshShadowArea(const Bounds& box, const Sight& sight) {
    // The box and where its top slides down the sun's ray: the flattened mesh lies in between.
    const glm::vec2 slide = Ground(sight.toSun) * ((box.max().y - SceneLight::kShadowPlaneY) / sight.toSun.y);
    shadowArea_.Add(Ground(box.min()) - glm::max(slide, 0.0f), Ground(box.max()) - glm::min(slide, 0.0f));
}

void MeshBatcher::Group() {
    std::sort(order_.begin(), order_.end());
    instances_.resize(order_.size());
    for (std::vector<MeshBatch>& list : batches_)
        list.clear();
    std::uint64_t runKey = ~std::uint64_t{0};
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Staged& staged = staged_[order_[i].staged];
        instances_[i] = staged.instance;
        const std::uint64_t batchKey = order_[i].key >> kLevelShift;
        const auto pass = static_cast<std::size_t>(order_[i].key >> kPassShift);
        if (batchKey != runKey) {
            const auto slot = static_cast<int>((order_[i].key >> kSlotShift) & kSlotMask);
            const auto level = batchKey & kLevelMask;
            const GpuMesh* lit =
                level == kShadowOnlyLevel ? nullptr : &meshes_.At(slot, static_cast<int>(level));
            batches_[pass].push_back({lit, &meshes_.At(slot, kShadowLevel), static_cast<int>(i), 0, 0.0f});
            runKey = batchKey;
        }
        MeshBatch& batch = batches_[pass].back();
        ++batch.count;
        batch.meanTop += staged.top;
    }
    for (std::vector<MeshBatch>& list : batches_) {
        for (MeshBatch& batch : list)
            batch.meanTop /= static_cast<float>(batch.count);
    }
    auto higherFirst = [](const MeshBatch& a, const MeshBatch& b) { return a.meanTop > b.meanTop; };
    opaque_.clear();
    for (const MeshBatch& batch : batches_[kMeshCasters]) {
        if (batch.mesh) opaque_.push_back(batch);
    }
    std::sort(opaque_.begin(), opaque_.end(), higherFirst);
    const auto restStart = static_cast<std::ptrdiff_t>(opaque_.size());
    opaque_.insert(opaque_.end(), batches_[kOpaque].begin(), batches_[kOpaque].end());
    std::sort(opaque_.begin() + restStart, opaque_.end(), higherFirst);
    std::sort(batches_[kReceivers].begin(), batches_[kReceivers].end(), higherFirst);
}

void MeshBatcher::Upload() {
    if (instances_.empty()) return;
    if (!buffer_) glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t bytes = instances_.size() * sizeof(MeshInstance);
    // Grown in steps, and orphaned every frame so the driver never waits on last frame's draws.
    if (bytes > bufferBytes_) bufferBytes_ = std::max(bytes, bufferBytes_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void MeshBatcher::Draw(const MeshBatch& batch, bool shadow, RenderStats& stats) const {
    if (batch.count <= 0) return;
    const GpuMesh* drawn = shadow ? batch.shadowMesh : batch.mesh;
    if (!drawn) return;
    const GpuMesh& mesh = *drawn;
    mesh.Bind(buffer_, static_cast<std::size_t>(batch.first) * sizeof(MeshInstance));
    mesh.DrawInstances(batch.count);
    stats.Count(batch.count, mesh.triangles());
}

}  // namespace hex
