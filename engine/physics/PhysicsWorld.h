#pragma once
// The simulated world: registered colliders and rigid bodies, the broad phase, trigger pairs.
// A LoopSystem: the frame loop calls PhysicsStep after FixedUpdate in every fixed step.
//
// One step, in this order:
//   1. read the pose of every awake collider from its transform (objects moved by their
//      transform, kinematic or without a body, are tested where they are now) and file the
//      fixed ones (static, kinematic) in a grid. A fixed collider whose transform and settings
//      have not changed for kStepsToRest steps comes to rest: it keeps its place in a second
//      grid that is rebuilt only when a collider comes to rest, and is not visited again until
//      it changes. The transforms that place it are watched: their first change after a step
//      is recorded (Transform::TakeChanged), and a change of its settings, layer or body wakes
//      it directly, so standing scenery costs nothing per step;
//   2. advance the awake dynamic bodies against that grid, writing their transforms, then file
//      their colliders in a second grid;
//   3. find the overlapping pairs in which at least one collider is a trigger, on layers the
//      trigger layer matrix lets pair (TriggerLayers: checked before shapes), and compare them
//      with the last step's: Enter on the first step of an overlap, Stay on every later one,
//      Exit when it ends. Two colliders at rest overlap as they did a step ago, so their pairs
//      are carried over untested; a pair whose objects have no trigger handler at all is not
//      tested (no one would hear of it);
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
#include "engine/physics/LayeredGrid.h"
#include "engine/physics/TriggerLayers.h"
#include "engine/physics/TriggerTracker.h"

namespace hex {

class Collider;
class Rigidbody;
class Transform;

class PhysicsWorld final : public LoopSystem {
  public:
    static constexpr float kQueryMargin = 0.5f;
    // Unchanged steps before a fixed collider counts as at rest (hysteresis: an enemy pausing for
    // a shot does not rebuild the resting grid).
    static constexpr int kStepsToRest = 8;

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

    // Which layers make trigger pairs with which (every pair until set); set it once, at start-up:
    // pairs found under the old matrix are dropped without Exit events.
    void SetTriggerLayers(const TriggerLayers& layers);
    const TriggerLayers& triggerLayers() const { return triggerLayers_; }

    const glm::vec3& gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);

    std::size_t ColliderCount() const { return colliders_.size(); }
    // Colliders read every step (not at rest) after the last step.
    std::size_t AwakeCount() const { return awake_.size(); }
    // Colliders at rest after the last step.
    std::size_t RestingCount() const { return restingProxies_.size() - restingGaps_; }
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
    static int SlotOf(const ColliderProxy& proxy);
    // Whether the collider's pose and settings are what the last step read (and records them).
    bool UnchangedSinceLastStep(Collider& collider) const;
    bool IsDynamic(const Collider& collider) const;
    void LeaveRest(Collider& collider);
    // Back among the colliders read every step (a change was seen).
    void Wake(Collider& collider);
    // Wakes the colliders on the bodies' object.
    void BodyChanged(Rigidbody& body);
    // Wakes the resting colliders placed by the watched transforms that changed.
    void WakeChanged();
    static void WakeBelow(Transform& transform);
    static void WatchChain(Collider& collider);
    void RebuildResting();
    void SyncFixed();
    void IntegrateBodies(float dt);
    void SyncDynamic();
    void FindTriggerPairs();
    void DeliverEvents();
    // The collider, if it is still the one registered with that sequence number.
    Collider* Registered(Collider* collider, std::uint32_t sequence) const;
    // Whether any component of the collider's object has the hook.
    static bool Hears(const Collider* collider, std::uint32_t hook);

    std::vector<Collider*> colliders_;
    std::vector<Collider*> awake_;  // every collider not at rest, in the order they joined
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> pending_;  // registered since the last sync
    // This step's moved and dynamic colliders; the grids hold indices into it.
    std::vector<ColliderProxy> proxies_;
    std::vector<int> dynamicProxies_;
    LayeredGrid movingGrid_;
    LayeredGrid dynamicGrid_;
    // Colliders at rest; a leaving one leaves a gap (null collider) until the next rebuild.
    std::vector<ColliderProxy> restingProxies_;
    std::size_t restingGaps_ = 0;
    LayeredGrid restingGrid_;
    std::vector<Collider*> moving_;
    std::vector<Collider*> joining_;
    std::vector<Transform*> changed_;
    TriggerTracker triggers_;
    TriggerLayers triggerLayers_;
    std::vector<TriggerEvent> events_;
    glm::vec3 gravity_ = Physics::kDefaultGravity;
    std::uint32_t nextSequence_ = 1;
    bool delivering_ = false;
};

}  // namespace hex
