/*
 * Holds an object still until its trigger is touched, then blasts it away from whatever touched
 * it. ExtentAwake makes sure there is a body and reuses ExtendRecycle, so new and recycled objects
 * rest alike.
 */
#include "game/World/DestorySelfProxy.h"

#include "engine/core/GameObject.h"
#include "game/Framework/Util.h"

namespace hexgame {

void DestorySelfProxy::Fields(hex::FieldVisitor& v) {
    InteractiveObjProxy::Fields(v);
    v("slefRigidbody", slefRigidbody);
}

void DestorySelfProxy::ExtentAwake() {
    slefRigidbody = Util::AddMissingComponent<hex::Rigidbody>(gameObject());
    ExtendRecycle();
}

void DestorySelfProxy::ExtendRecycle() {
    hex::Rigidbody* body = slefRigidbody.Get();
    if (body == nullptr) return;
    body->SetIsKinematic(true);
    body->SetUseGravity(true);
    body->Sleep();
}

void DestorySelfProxy::ExtentTriggerEnter(hex::Collider& other) {
    SeveringRelationship(true);
    hex::Rigidbody* body = slefRigidbody.Get();
    if (body == nullptr) return;
    // Must precede the force, which a kinematic body would ignore; gravity takes hold from here
    // too.
    body->SetIsKinematic(false);
    body->AddExplosionForce(kExplosionForce, other.transform().position(), kExplosionRadius,
                            kUpwardsModifier);
}

}  // namespace hexgame
