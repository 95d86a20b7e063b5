/*
 * Keeps GPU copies of meshes in numbered slots, found by the mesh's address. SlotOf uploads a new
 * or changed mesh and returns its slot, from which At picks a level. slots_ and entries_ grow and
 * empty together, so a slot stays a valid index into entries_ until Release.
 */
#include "engine/render/GpuMeshCache.h"

#include "engine/render/MeshSimplifier.h"
#include "engine/render/ShadowBlob.h"
#include "engine/visual/Mesh.h"

namespace hex {
namespace {

// Whether the mesh is the one Mesh::Primitive hands out under its name (content meshes may share
// a primitive's name).
bool IsPrimitiveMesh(const Mesh& mesh) {
    return Mesh::IsPrimitive(mesh.name()) && Mesh::Primitive(mesh.name()).get() == &mesh;
}

}  // namespace

Mesh GpuMeshCache::CoarseCopy(const Mesh& mesh, int level) {
    if (level <= 0 || !MeshSimplifier::IsDense(mesh)) return mesh;
    if (IsPrimitiveMesh(mesh)) {
        if (std::optional<Mesh> cut = PrimitiveMeshes::Build(mesh.name(), kPrimitiveDetails[level]))
            return *cut;
    }
    // Also reached when Build gives no primitive. At level 1 a mesh of 1000 triangles aims for at
    // most 200.
    return MeshSimplifier::Coarse(mesh, kLevelShares[level]);
}

void GpuMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    // A reused entry may go from a dense mesh to a plain one, and At would still return a coarse
    // level left behind.
    for (std::unique_ptr<GpuMesh>& level : entry.levels)
        level.reset();
    entry.round = ShadowBlob::FitsRound(mesh);
    entry.levels[0] = std::make_unique<GpuMesh>();
    entry.levels[0]->Upload(mesh);
    if (!MeshSimplifier::IsDense(mesh)) return;
    for (int level = 1; level < kDetailLevels; ++level) {
        entry.levels[level] = std::make_unique<GpuMesh>();
        entry.levels[level]->Upload(CoarseCopy(mesh, level));
    }
}

int GpuMeshCache::SlotOf(const Mesh& mesh) {
    auto [it, added] = slots_.try_emplace(&mesh, static_cast<int>(entries_.size()));
    if (added) {
        entries_.emplace_back();
        Upload(entries_.back(), mesh);
        return it->second;
    }
    Entry& entry = entries_[static_cast<std::size_t>(it->second)];
    // The slot number stays, but references At gave out for it earlier dangle after this.
    if (!entry.levels[0]->Holds(mesh)) Upload(entry, mesh);
    return it->second;
}

const GpuMesh& GpuMeshCache::At(int slot, int level) const {
    const Entry& entry = entries_[static_cast<std::size_t>(slot)];
    const std::unique_ptr<GpuMesh>& copy = entry.levels[static_cast<std::size_t>(level)];
    return copy ? *copy : *entry.levels[0];
}

void GpuMeshCache::Release() {
    entries_.clear();
    slots_.clear();
}

}  // namespace hex
