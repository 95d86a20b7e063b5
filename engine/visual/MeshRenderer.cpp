/*
 * Links a renderer to its mesh and material by name, resolving both lazily and keeping the
 * results. SetMesh and OnFieldsRead resolve the mesh at once, while mesh() and sharedMaterial()
 * fill whatever is still null. A change of name or path in Fields just clears the kept pointers,
 * so the next use looks them up again.
 */
#include "engine/visual/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/visual/Materials.h"

namespace hex {
namespace {

// Returns null after logging; the callers put in the cube themselves.
std::shared_ptr<const Mesh> FindMeshOrCube(const std::string& name, std::string_view source) {
    if (std::shared_ptr<const Mesh> mesh = Mesh::Find(name)) return mesh;
    Log::Error("{}: MeshRenderer mesh \"{}\" is neither a primitive nor a mesh file; a cube is drawn", source,
               name);
    return nullptr;
}

}  // namespace

MeshRenderer::MeshRenderer() : mesh_(Mesh::Primitive("cube")) {}

// The mesh and shared material pointers are copied as they are, but the own material is
// duplicated, as a copied pointer would let one renderer's tint show on the other.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      meshName_(other.meshName_),
      materialPath_(other.materialPath_),
      mesh_(other.mesh_),
      shared_(other.shared_),
      instance_(other.instance_ ? std::make_shared<Material>(*other.instance_) : nullptr) {}

bool MeshRenderer::SetMesh(std::string_view nameOrPath) {
    meshName_ = nameOrPath;
    return ResolveMesh("code");
}

bool MeshRenderer::ResolveMesh(std::string_view source) {
    mesh_ = FindMeshOrCube(meshName_, source);
    if (mesh_) return true;
    // Storing the substitute's name keeps meshName_ in step with mesh_, and stops later lookups
    // from failing and logging again.
    meshName_ = "cube";
    mesh_ = Mesh::Primitive(meshName_);
    return false;
}

const Mesh& MeshRenderer::mesh() const {
    // Only after fields were read without OnFieldsRead (no template path to name).
    if (!mesh_) mesh_ = FindMeshOrCube(meshName_, "MeshRenderer");
    if (!mesh_) mesh_ = Mesh::Primitive("cube");
    return *mesh_;
}

Bounds MeshRenderer::bounds() const {
    return localBounds().Transformed(transform().localToWorldMatrix());
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    if (!shared_) shared_ = materialPath_.empty() ? Materials::Default() : Materials::Load(materialPath_);
    return shared_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = material ? std::move(material) : Materials::Default();
    instance_ = nullptr;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (!instance_) instance_ = std::make_shared<Material>(*sharedMaterial());
    return instance_;
}

const Material& MeshRenderer::renderMaterial() const {
    return instance_ ? *instance_ : *sharedMaterial();
}

void MeshRenderer::Fields(FieldVisitor& v) {
    const std::string meshBefore = meshName_;
    const std::string materialBefore = materialPath_;
    v("mesh", meshName_);
    v("material", materialPath_);
    // Comparing with the earlier value keeps the resolved mesh when the visitor leaves the name
    // unchanged, as when writing.
    if (meshName_ != meshBefore) mesh_ = nullptr;
    if (materialPath_ != materialBefore) {
        shared_ = nullptr;
        // renderMaterial prefers the own copy, so leaving it would hide the newly named material.
        instance_ = nullptr;
    }
}

void MeshRenderer::OnFieldsRead(std::string_view source) {
    ResolveMesh(source);
    // Called for its side effect: the material is loaded now, and not at the first draw.
    sharedMaterial();
}

}  // namespace hex
