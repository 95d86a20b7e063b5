#pragma once
// The shape through which a game object takes part in physics: trigger events, queries and the
// contacts of rigid bodies. Box, sphere and capsule colliders derive from it.
//
// A collider is placed by its object's transform: its centre offset and size are in the
// object's local space, scaled by the object's world scale (lossyScale) and turned with it. It
// is on its object's layer. While enabled on an active object it is registered with the newest
// physics world (PhysicsWorld::Current()); with no world it is simply not simulated.
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/WorldPose.h"

namespace hex {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
  public:
    ~Collider() override;

    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger) {
        isTrigger_ = isTrigger;
        SettingsChanged();
    }

    // The rigid body on the same object, if that body is simulated by the same world.
    Rigidbody* attachedRigidbody() const;

    // World-space bounding box at the transform's current pose.
    Bounds bounds() const;
    // The point of the collider nearest to point (point itself when inside), current pose.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    // The collider placed in the world at the transform's current pose.
    ColliderShape WorldShape() const { return ShapeAt(WorldPose::Of(transform())); }
    // The collider placed for an object at the given pose.
    ColliderShape ShapeAt(const WorldPose& pose) const {
        ColliderShape shape;
        PlaceShape(pose, shape);
        return shape;
    }
    // Writes the placed shape into out (in place: the step fills its buffers this way).
    virtual void PlaceShape(const WorldPose& pose, ColliderShape& out) const = 0;
    // Moment of inertia per unit mass about the centre, along the object's local axes, for an
    // object of the given world scale.
    virtual glm::vec3 UnitInertia(const glm::vec3& scale) const = 0;

    // "center", the shape's own fields, "isTrigger".
    void Fields(FieldVisitor& v) final;
    void OnFieldsRead(std::string_view source) override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider() = default;
    virtual void ShapeFields(FieldVisitor& v) = 0;
    // A copy takes the settings, never the original's registration.
    Collider(const Collider& other)
        : Component(other), center_(other.center_), isTrigger_(other.isTrigger_) {}

    // Logs a repaired field value, naming the template it came from.
    void ReportRepair(std::string_view source, std::string_view field, std::string_view problem) const;
    // Repairs a length read from content: NaN -> fallback, negative -> 0.
    float RepairLength(std::string_view source, std::string_view field, float value, float fallback) const;
    // Every change of the shape's settings calls this, so the world re-reads a resting collider.
    void SettingsChanged();

  private:
    friend class PhysicsWorld;

    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;

    // Registration, owned by the world.
    PhysicsWorld* world_ = nullptr;
    Ref<Rigidbody> body_;         // the object's body, if any; a handle, as the body may go first
    std::uint32_t sequence_ = 0;  // registration order: fixes the order of events and results
    int registryIndex_ = -1;
    int proxyIndex_ = -1;    // entry in the world's last step
    int pendingIndex_ = -1;  // registered since the last step
    // Resting: unchanged for a while, kept in the world's resting set between steps.
    int restingIndex_ = -1;
    int awakeIndex_ = -1;  // entry in the world's awake list, when not at rest
    int unchangedSteps_ = 0;  // steps in a row with the same pose and settings
    std::uint64_t syncedStamp_ = 0;
    std::uint32_t syncedSettings_ = 0;
    std::uint32_t settingsVersion_ = 0;
    bool reportedBadPose_ = false;
};

}  // namespace hex
