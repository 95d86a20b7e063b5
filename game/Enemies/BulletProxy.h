#pragma once
// Sits on a projectile's object and remembers the latest trigger contact, whatever its layer.
// The projectile's owner reads it in the following frame ticks and decides by the layer.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace hexgame {

class BulletProxy final : public hex::Component {
    HEX_COMPONENT(BulletProxy)

  public:
    BulletProxy() = default;
    BulletProxy(const BulletProxy&) = default;

    // Transform of the last collider touched, or none.
    hex::Ref<hex::Transform> Hit;
    // The point of that collider nearest to the projectile when touched.
    glm::vec3 HitPoint{0.0f};

    // Forgets the contact.
    void Cycle();
    void OnTriggerEnter(hex::Collider& other) override;
};

}  // namespace hexgame
