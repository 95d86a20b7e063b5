#include "engine/render/MeshBatcher.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SceneLight.h"
#include "engine/visual/MeshRenderer.h"

namespace hex {
namespace {

// Key layout, high bits first: pass (2), mesh slot (28), detail level (2), depth (32).
constexpr int kPassShift = 62;
constexpr int kSlotShift = 34;
constexpr int kLevelShift = 32;
constexpr std::uint64_t kSlotMask = (std::uint64_t{1} << 28) - 1;
constexpr int kShadowLevel = GpuMeshCache::kDetailLevels - 1;

// Non-negative floats order like their bit patterns.
std::uint32_t DepthBits(float depth) {
    const float clamped = depth > 0.0f ? depth : 0.0f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &clamped, sizeof bits);
    return bits;
}

// How far a shadow reaches sideways per unit of height above the shadow plane.
float ShadowSlope() {
    const glm::vec3 sun = SceneLight::ToSun();
    return glm::length(glm::vec2(sun.x, sun.z)) / sun.y;
}

}  // namespace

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
    // An object of diameter d at depth z covers d * projection[1][1] * height / 2 / z pixels;
    // it gets full detail while that is at least kFullDetailShare of the height, the middle
    // level down to kCoarseDetailShare, the coarsest below.
    const float fullDetailDepthScale = view.projection[1][1] * 0.5f / kFullDetailShare;
    const float coarseDetailDepthScale = view.projection[1][1] * 0.5f / kCoarseDetailShare;
    const Frustum frustum(view.viewProjection);
    const float slope = ShadowSlope();
    for (const MeshRenderer* renderer : renderers) {
        const Material& material = renderer->renderMaterial();
        const Color& color = material.color();
        if (!(color.a > 0.0f)) continue;  // fully clear: nothing to see
        const Mesh& mesh = renderer->mesh();
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        Bounds box = mesh.bounds().Transformed(model);
        const float top = box.max().y;
        Pass pass = kTransparent;
        if (color.a >= 1.0f) pass = top > SceneLight::kCasterMinTop ? kCasters : kGround;
        const float diameter = 2.0f * glm::length(box.extents);
        if (pass == kCasters) {
            const float reach = (top - SceneLight::kShadowPlaneY) * slope;
            box.extents.x += reach;
            box.extents.z += reach;
        }
        if (!frustum.Overlaps(box)) continue;
        const int slot = meshes_.SlotOf(mesh);
        if (meshes_.At(slot, 0).empty()) continue;

        const float depth = glm::dot(box.center - view.position, view.forward);
        const std::uint64_t level = diameter * fullDetailDepthScale >= depth     ? 0
                                    : diameter * coarseDetailDepthScale >= depth ? 1
                                                                                 : 2;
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
    Group();
    Upload();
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
            const auto level = static_cast<int>(batchKey & 3u);
            batches_[pass].push_back(
                {&meshes_.At(slot, level), &meshes_.At(slot, kShadowLevel), static_cast<int>(i), 0, 0.0f});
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
    opaque_.assign(batches_[kCasters].begin(), batches_[kCasters].end());
    std::sort(opaque_.begin(), opaque_.end(), higherFirst);
    const auto groundStart = static_cast<std::ptrdiff_t>(opaque_.size());
    opaque_.insert(opaque_.end(), batches_[kGround].begin(), batches_[kGround].end());
    std::sort(opaque_.begin() + groundStart, opaque_.end(), higherFirst);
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
    const GpuMesh& mesh = shadow ? *batch.shadowMesh : *batch.mesh;
    mesh.Bind(buffer_, static_cast<std::size_t>(batch.first) * sizeof(MeshInstance));
    mesh.DrawInstances(batch.count);
    stats.Count(batch.count, mesh.triangles());
}

}  // namespace hex
