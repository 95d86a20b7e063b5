#pragma once

namespace hex {

// Registers BoxCollider, SphereCollider, CapsuleCollider and Rigidbody for templates.
void RegisterPhysicsComponents();

}  // namespace hex
