#pragma once
// A breakable object: an intact model (OriObj) and a hidden parent of fragments (piecesPartent,
// by convention the child "pieces"). Touched by the head it pays gold by size, swaps the model
// for the fragments and blows them away from the head; they fall and come to rest on the
// ground. Recycled, every fragment goes back, kinematic and asleep, to the pose it had when the
// object broke, so each break starts from the same rest pose.
//
// The five lists are index-aligned and rebuilt from piecesPartent's children at every break.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/World/InteractiveObjProxy.h"

namespace hexgame {

class BrokenProxy final : public InteractiveObjProxy {
    HEX_COMPONENT(BrokenProxy)

  public:
    // The blast that flings the fragments, centred on the head.
    static constexpr float kExplosionForce = 7.0f;
    static constexpr float kExplosionRadius = 10.0f;
    static constexpr float kUpwardsModifier = 0.0f;
    // Fragments put away stop turning at once.
    static constexpr float kRestAngularDrag = 10.0f;

    BrokenProxy() = default;
    BrokenProxy(const BrokenProxy&) = default;

    hex::Ref<hex::Transform> OriObj;
    hex::Ref<hex::Transform> piecesPartent;
    std::vector<hex::Ref<hex::Transform>> pieces;
    std::vector<glm::vec3> posList;
    std::vector<glm::vec3> AngleList;
    std::vector<hex::Ref<hex::Rigidbody>> rigidbodies;
    std::vector<hex::Ref<hex::BoxCollider>> boxColliders;

    // Collects the fragments, their bodies and colliders (added when missing: gravity on,
    // asleep, collider off) and records their rest pose.
    void AddrigiAndCollider();

    void Fields(hex::FieldVisitor& v) override;

  protected:
    void ExtentAwake() override;
    void ExtentTriggerEnter(hex::Collider& other) override;
    void ExtendRecycle() override;

  private:
    void ShowIntact(bool intact);
    std::size_t RecordedCount() const;

    // The exact rest rotations behind AngleList: restoring through Euler angles would drift a
    // little at every break.
    std::vector<glm::quat> restRotations_;
};

}  // namespace hexgame
