#pragma once
// Draws a mesh with a material. Template fields:
//   "mesh"      a primitive name ("cube", "sphere", ...) or a content path ("Meshes/Rock");
//               one that gives no mesh is logged with the template and drawn as a cube
//   "material"  a material path ("Materials/LV 3"); empty for the shared white default
//
// sharedMaterial is the material shared with every renderer that names the same file: changing
// it changes them all. material() gives this renderer its own copy on first use (later changes
// of the shared one no longer reach it), the way a hit flash tints one object alone. A cloned
// renderer gets its own copy of the original's instance, so clones never tint each other.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Bounds.h"
#include "engine/visual/Material.h"
#include "engine/visual/Mesh.h"

namespace hex {

class MeshRenderer : public Component {
    HEX_COMPONENT(MeshRenderer)

  public:
    MeshRenderer();
    MeshRenderer(const MeshRenderer& other);

    const std::string& meshName() const { return meshName_; }
    // Logs and falls back to a cube when the name gives no mesh; returns whether it did.
    bool SetMesh(std::string_view nameOrPath);
    const Mesh& mesh() const;

    // The mesh's box in the object's local space (before its scale).
    const Bounds& localBounds() const { return mesh().bounds(); }
    // The box around the mesh in world space: position, rotation and scale applied.
    Bounds bounds() const;

    const std::shared_ptr<Material>& sharedMaterial() const;
    // Also drops this renderer's own copy, so the new shared material shows.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of the shared material, made on first use. Never null.
    const std::shared_ptr<Material>& material();
    bool HasMaterialInstance() const { return instance_ != nullptr; }
    // What the renderer draws with: the own copy if there is one, else the shared material.
    const Material& renderMaterial() const;

    void Fields(FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;

  private:
    // False (logged, cube drawn, name set to "cube") when the name gives no mesh.
    bool ResolveMesh(std::string_view source);

    std::string meshName_ = "cube";
    std::string materialPath_;
    // Resolved on first use (or when a template's fields are read), then kept.
    mutable std::shared_ptr<const Mesh> mesh_;
    mutable std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> instance_;
};

}  // namespace hex
