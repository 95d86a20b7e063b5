#pragma once
// A sphere collider; its radius scales with the largest part of the object's world scale.
#include "engine/physics/Collider.h"

namespace hex {

class SphereCollider final : public Collider {
    HEX_COMPONENT(SphereCollider)

  public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) = default;

    float radius() const { return radius_; }
    // A negative radius becomes 0 (with an error); one that is not a number is refused.
    void SetRadius(float radius);

    void PlaceShape(const WorldPose& pose, ColliderShape& out) const override;
    glm::vec3 UnitInertia(const glm::vec3& scale) const override;
    void OnFieldsRead(std::string_view source) override;

  protected:
    void ShapeFields(FieldVisitor& v) override { v("radius", radius_); }

  private:
    float radius_ = 0.5f;
};

}  // namespace hex
