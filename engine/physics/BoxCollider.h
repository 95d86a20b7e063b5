#pragma once
// A box collider: `size` is the full edge length along each local axis, before scaling.
#include "engine/physics/Collider.h"

namespace hex {

class BoxCollider final : public Collider {
    HEX_COMPONENT(BoxCollider)

  public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) = default;

    const glm::vec3& size() const { return size_; }
    // Negative parts become 0 (with an error); a size that is not a number is refused.
    void SetSize(const glm::vec3& size);

    void PlaceShape(const WorldPose& pose, ColliderShape& out) const override;
    glm::vec3 UnitInertia(const glm::vec3& scale) const override;
    void OnFieldsRead(std::string_view source) override;

  protected:
    void ShapeFields(FieldVisitor& v) override { v("size", size_); }

  private:
    glm::vec3 size_{1.0f};
};

}  // namespace hex
