#pragma once
// The simulated world: registered colliders and rigid bodies, the broad phase, trigger pairs.
// A LoopSystem: the frame loop calls PhysicsStep after FixedUpdate in every fixed step.
//
// One step, in this order:
//   1. read the pose of every registered collider from its transform (objects moved by their
//      transform, kinematic or without a body, are tested where they are now) and file the
//      fixed ones (static, kinematic) in a grid;
//   2. advance the awake dynamic bodies against that grid, writing their transforms, then file
//      their colliders in a second grid;
//   3. find the overlapping pairs in which at least one collider is a trigger and compare them
//      with the last step's: Enter on the first step of an overlap, Stay on every later one,
//      Exit when it ends;
//   4. deliver those events, in pair order (registration sequence numbers), to every component
//      of both objects; each side is handed the OTHER collider.
//
// Registration: a collider or body joins the newest world (Current()) in OnEnable and leaves in
// OnDisable. Leaving drops its pairs without Exit events, as phone engines do: a collider that is
// disabled, deactivated or destroyed simply stops reporting; enabled again it is new, and an
// overlap gives a fresh Enter. Colliders on the same object never pair. Unlike those engines,
// a pair needs no rigid body to report.
//
// Delivery: events collected in a step are delivered after it; one whose collider left the world
// (disabled by an earlier event) is skipped, and each call first checks that its component is
// still enabled on an active object and that both colliders still exist.
//
// Queries test colliders at their current pose. They find candidates through the grids of the
// last step, widened by kQueryMargin, plus everything registered since; an object teleported
// farther than that without re-enabling is found after the next step (or SyncTransforms()).
//
// Memory: every buffer is kept between steps; a steady world steps without allocating.
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/loop/LoopSystem.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/physics/TriggerTracker.h"

namespace hex {

class Collider;
class Rigidbody;

class PhysicsWorld final : public LoopSystem {
  public:
    static constexpr float kQueryMargin = 0.5f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The newest world still alive, or null.
    static PhysicsWorld* Current();

    void PhysicsStep(float dt) override;
    // Re-reads every collider's pose for the queries, without simulating.
    void SyncTransforms();

    int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                      std::uint32_t layerMask = Physics::kAllLayers);

    const glm::vec3& gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);

    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t BodyCount() const { return bodies_.size(); }
    // Trigger pairs overlapping at the last step.
    std::size_t TriggerPairCount() const { return triggers_.PairCount(); }

  private:
    friend class Collider;
    friend class Rigidbody;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    bool MakeProxy(Collider& collider, ColliderProxy& proxy) const;
    void SyncFixed();
    void IntegrateBodies(float dt);
    void SyncDynamic();
    void FindTriggerPairs();
    void DeliverEvents();
    void Deliver(TriggerPhase phase, const Ref<Collider>& receiver, const Ref<Collider>& other) const;
    bool StillRegistered(const Ref<Collider>& collider, std::uint32_t sequence) const;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> pending_;  // registered since the last sync
    std::vector<ColliderProxy> proxies_;
    std::vector<int> dynamicProxies_;
    SpatialGrid fixedGrid_;
    SpatialGrid dynamicGrid_;
    TriggerTracker triggers_;
    std::vector<TriggerEvent> events_;
    glm::vec3 gravity_ = Physics::kDefaultGravity;
    std::uint32_t nextSequence_ = 1;
    bool delivering_ = false;
};

}  // namespace hex
