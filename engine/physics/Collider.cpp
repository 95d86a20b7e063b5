/*
 * Holds what the collider shapes share: settings, repair of loaded values, and joining and leaving
 * a physics world. Enabling registers the collider with the current world, and world_ then tells
 * the other methods which world to notify. Changes to settings go through SettingsChanged, which
 * bumps a version and wakes the collider there.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Finite.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hex {
Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    if (!IsFinite(center)) {
        Log::Error("{}: centre ({}, {}, {}) is not a number; keeping the old one", TypeName(), center.x,
                   center.y, center.z);
        return;
    }
    center_ = center;
    SettingsChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* body = body_.Get();
    // The world_ test matters: a body and a collider that are both unregistered would otherwise
    // match as null equals null.
    return body && world_ && body->world_ == world_ ? body : nullptr;
}

Bounds Collider::bounds() const {
    return ShapeBounds(WorldShape());
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    return ClosestPointOnShape(WorldShape(), point);
}

void Collider::Fields(FieldVisitor& v) {
    v("center", center_);
    ShapeFields(v);
    v("isTrigger", isTrigger_);
    // The visitor may have written new values, so a visit counts as a change even if it only read
    // them.
    SettingsChanged();
}

void Collider::OnFieldsRead(std::string_view source) {
    if (!IsFinite(center_)) {
        ReportRepair(source, "center", "is not a number; using (0, 0, 0)");
        center_ = glm::vec3(0.0f);
    }
}

void Collider::ReportRepair(std::string_view source, std::string_view field, std::string_view problem) const {
    // Called before the component joins an object, so the template path is the only place to name.
    Log::Error("{} in {}: {} {}", TypeName(), source, field, problem);
}

float Collider::RepairLength(std::string_view source, std::string_view field, float value,
                             float fallback) const {
    // NaN needs its own test because it compares false with 0 and would pass the check below.
    if (std::isnan(value)) {
        ReportRepair(source, field, fmt::format("is not a number; using {}", fallback));
        return fallback;
    }
    if (value < 0.0f) {
        ReportRepair(source, field, fmt::format("is negative ({}); using 0", value));
        return 0.0f;
    }
    return value;
}

void Collider::SettingsChanged() {
    ++settingsVersion_;
    if (world_) world_->Wake(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    // Leaves the world it joined, which need not be the current one if a newer world was created
    // since.
    if (world_) world_->RemoveCollider(*this);
}

}  // namespace hex
