#pragma once
// A knock-away object: at rest a sleeping kinematic body; touched by the head it pays gold by
// size and is blown away from the head as a dynamic body until its play-out ends.
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/World/InteractiveObjProxy.h"

namespace hexgame {

class DestorySelfProxy final : public InteractiveObjProxy {
    HEX_COMPONENT(DestorySelfProxy)

  public:
    static constexpr float kExplosionForce = 7.0f;
    static constexpr float kExplosionRadius = 10.0f;
    static constexpr float kUpwardsModifier = 0.0f;

    DestorySelfProxy() = default;
    DestorySelfProxy(const DestorySelfProxy&) = default;

    hex::Ref<hex::Rigidbody> slefRigidbody;

    void Fields(hex::FieldVisitor& v) override;

  protected:
    void ExtentAwake() override;
    void ExtentTriggerEnter(hex::Collider& other) override;
    void ExtendRecycle() override;
};

}  // namespace hexgame
