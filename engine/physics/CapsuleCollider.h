#pragma once
// A capsule collider: a segment along one local axis (`direction` 0 = x, 1 = y, 2 = z) swept by
// a sphere. `height` is the full length including both caps; a height below twice the radius
// makes a sphere. The radius scales with the larger of the two cross-axis scales, the height
// with the scale along the axis.
#include "engine/physics/Collider.h"

namespace hex {

class CapsuleCollider final : public Collider {
    HEX_COMPONENT(CapsuleCollider)

  public:
    enum Direction { kAxisX = 0, kAxisY = 1, kAxisZ = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider& other) = default;

    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    // Negative lengths become 0 and an unknown direction becomes y (with an error); values that
    // are not numbers are refused.
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int direction);

    void PlaceShape(const WorldPose& pose, ColliderShape& out) const override;
    glm::vec3 UnitInertia(const glm::vec3& scale) const override;
    void OnFieldsRead(std::string_view source) override;

  protected:
    void ShapeFields(FieldVisitor& v) override {
        v("radius", radius_);
        v("height", height_);
        v("direction", direction_);
    }

  private:
    static float CheckedLength(std::string_view field, float value, float current);

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = kAxisY;
};

}  // namespace hex
