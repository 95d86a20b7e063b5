/*
 * Tracks the colliders and bodies of one world and, on each step, moves the bodies and tells
 * overlapping trigger pairs about it. Colliders start on the awake list and go to the resting set
 * once their pose and settings have stayed unchanged long enough, so a step rereads only what may
 * have moved. A step files fixed colliders, integrates bodies against them, files the dynamic
 * colliders at their new poses, finds pairs through the three grids and then delivers the events.
 * The grids hold indices into the proxy arrays, so a proxy whose collider leaves is blanked in
 * place and its slot stays until the next rebuild. Sequence numbers give registration order and
 * tell an old registration of a collider from a new one.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BodyIntegrator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Finite.h"
#include "engine/physics/ProxyGrid.h"
#include "engine/physics/Rigidbody.h"

namespace hex {
namespace {

// A function-local static is built on first use, so a world constructed during static
// initialisation still finds a live list.
std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

// The trigger hooks any component of the object overrides.
std::uint32_t TriggerHooksOf(const GameObject& object) {
    return object.HookUnion() & (kHookTriggerEnter | kHookTriggerStay | kHookTriggerExit);
}

// An event's colliders if they still exist (the pointers while nothing has been destroyed).
Collider* SideA(const TriggerEvent& event) {
    return Object::DestroyedCount() == event.destroyed ? event.a : event.refA.Get();
}
Collider* SideB(const TriggerEvent& event) {
    return Object::DestroyedCount() == event.destroyed ? event.b : event.refB.Get();
}

// Hands the event to the components with the phase's hook of one side (a, or else b), given as
// it is now and with its partner.
// Inlined in its one loop: a call a side costs a good share of a Stay event.
[[gnu::always_inline]] inline void Deliver(const TriggerEvent& event, bool toA, Collider* self, Collider* partner) {
    if (!self || !partner) return;
    const std::uint32_t hook = HookOf(event.phase);
    const std::vector<std::unique_ptr<Component>>* components = &self->gameObject().components();
    // Walks by index and rereads the size on each turn, because a handler may add or remove
    // components, which would invalidate iterators into the vector.
    for (std::size_t i = 0; i < components->size(); ++i) {
        Component& component = *(*components)[i];
        if (!(component.Hooks() & hook) || !component.isActiveAndEnabled()) continue;
        switch (event.phase) {
            case TriggerPhase::Enter:
                component.OnTriggerEnter(*partner);
                break;
            case TriggerPhase::Stay:
                component.OnTriggerStay(*partner);
                break;
            case TriggerPhase::Exit:
                component.OnTriggerExit(*partner);
                break;
        }
        // Handlers may switch things off or destroy objects at once: both are looked up again
        // if anything was destroyed.
        self = toA ? SideA(event) : SideB(event);
        partner = toA ? SideB(event) : SideA(event);
        if (!self || !partner) return;
        components = &self->gameObject().components();
    }
}

// Removes in constant time by moving the last element into the gap, so the list's order is not
// kept: taking A out of [A, B, C] leaves [C, B] with C's index now 0. An index of -1 means not
// listed and does nothing. The index parameter must be the removed element's own member, since it
// is reset through the reference.
template <class T>
void SwapRemove(std::vector<T*>& list, int& index, int T::*indexMember) {
    if (index < 0) return;
    const auto at = static_cast<std::size_t>(index);
    list[at] = list.back();
    list[at]->*indexMember = index;
    list.pop_back();
    // Must come last: when the removed element is also the last one, the line that renumbers the
    // moved element writes to this same member.
    index = -1;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    Worlds().push_back(this);
}

// Colliders and bodies can outlive the world, so each is detached and its indices are reset;
// otherwise they would keep a dangling world pointer and positions in lists that are gone.
PhysicsWorld::~PhysicsWorld() {
    for (Collider* collider : colliders_) {
        collider->world_ = nullptr;
        collider->registryIndex_ = collider->proxyIndex_ = collider->pendingIndex_ = collider->restingIndex_ =
            collider->awakeIndex_ = -1;
    }
    for (Rigidbody* body : bodies_) {
        body->world_ = nullptr;
        body->registryIndex_ = -1;
    }
    std::erase(Worlds(), this);
}

// The most recently constructed world that still exists. Destroying it makes the one constructed
// before it current again, and with none left the result is null.
PhysicsWorld* PhysicsWorld::Current() {
    return Worlds().empty() ? nullptr : Worlds().back();
}

int PhysicsWorld::SlotOf(const ColliderProxy& proxy) {
    return LayeredGrid::SlotOf(proxy.layer, proxy.isTrigger);
}

void PhysicsWorld::SetTriggerLayers(const TriggerLayers& layers) {
    triggerLayers_ = layers;
    // Pairs found under the old matrix are dropped (no Exit), as if their colliders had left.
    triggers_.Clear();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("Physics: gravity ({}, {}, {}) is not a number; keeping the old one", gravity.x, gravity.y,
                   gravity.z);
        return;
    }
    gravity_ = gravity;
}

// --- registration -----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    // Adding a collider twice changes nothing, while one that belongs to another world leaves it
    // first, so a collider is listed in at most one world.
    if (collider.world_ == this) return;
    if (collider.world_) collider.world_->RemoveCollider(collider);
    collider.world_ = this;
    // A collider that leaves and comes back gets a new number, which keeps events queued under its
    // earlier registration from reaching it.
    collider.sequence_ = nextSequence_++;
    collider.registryIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&collider);
    collider.proxyIndex_ = -1;
    collider.restingIndex_ = -1;
    collider.unchangedSteps_ = 0;
    collider.syncedStamp_ = 0;  // no transform has stamp 0: the first step reads the pose
    // Until the next sync files it, the new collider is in no grid; OverlapSphere walks this list
    // so that it can be found at once.
    collider.pendingIndex_ = static_cast<int>(pending_.size());
    pending_.push_back(&collider);
    // Both the awake and resting indices must be -1 before Wake, which would otherwise take the
    // collider for one already listed or blank some other collider's resting proxy.
    collider.awakeIndex_ = -1;
    Wake(collider);
    // If the body is registered later instead, AddBody fills in this link.
    collider.body_ = collider.gameObject().GetComponent<Rigidbody>();
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.world_ != this) return;
    SwapRemove(colliders_, collider.registryIndex_, &Collider::registryIndex_);
    SwapRemove(pending_, collider.pendingIndex_, &Collider::pendingIndex_);
    if (collider.awakeIndex_ >= 0) {
        // The slot is blanked rather than swap-removed because the awake list has to keep its
        // order, and SyncFixed skips null entries.
        awake_[static_cast<std::size_t>(collider.awakeIndex_)] = nullptr;  // squeezed out at the next step
        collider.awakeIndex_ = -1;
    }
    // The grids may still refer to this proxy by index, so it stays in place with a null collider
    // instead of being erased.
    if (collider.proxyIndex_ >= 0)
        proxies_[static_cast<std::size_t>(collider.proxyIndex_)].collider = nullptr;
    collider.proxyIndex_ = -1;
    LeaveRest(collider);
    triggers_.Forget(collider.sequence_);
    collider.world_ = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.world_ == this) return;
    if (body.world_) body.world_->RemoveBody(body);
    body.world_ = this;
    body.registryIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&body);
    for (const auto& component : body.gameObject().components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) collider->body_ = &body;
    }
    BodyChanged(body);
}

// A resting collider is filed as not dynamic, and that is not looked at again while it rests.
// Waking the object's colliders makes the next sync decide afresh whether the body moves them.
void PhysicsWorld::BodyChanged(Rigidbody& body) {
    for (const auto& component : body.gameObject().components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->world_ == this) Wake(*collider);
    }
}

// The object's colliders keep their link to the body, but they stop counting as dynamic at the
// next sync because the body's world no longer matches.
void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.world_ != this) return;
    SwapRemove(bodies_, body.registryIndex_, &Rigidbody::registryIndex_);
    body.world_ = nullptr;
}

// --- the step ---------------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) {
    // A handler that asked for a step would have the event list refilled while DeliverEvents is
    // still walking it.
    if (delivering_) {
        Log::Error("Physics: a step was asked for while trigger events were being delivered; ignored");
        return;
    }
    // The order matters: bodies collide with the fixed grids built here, and the pair search needs
    // the dynamic grid refilled after the bodies have moved. A zero, negative or non-finite dt
    // moves nothing, yet overlaps are still found and delivered.
    SyncFixed();
    if (std::isfinite(dt) && dt > 0.0f) IntegrateBodies(dt);
    SyncDynamic();
    FindTriggerPairs();
    DeliverEvents();
}

// Refreshes the grids without moving bodies or raising trigger events. Each call also counts as
// one step toward coming to rest, since SyncFixed does the counting.
void PhysicsWorld::SyncTransforms() {
    SyncFixed();
    SyncDynamic();
}

// Fills the proxy from the collider's present pose. On false the proxy is only partly written, so
// the caller must drop or blank it. The error is logged once while the collider's flag stays set,
// not on every sync.
bool PhysicsWorld::MakeProxy(Collider& collider, ColliderProxy& proxy) const {
    collider.PlaceShape(WorldPose::Of(collider.transform()), proxy.shape);
    proxy.bounds = ShapeBounds(proxy.shape);
    // Every part of a shape flows into its bounds, so a value that is not a number shows there.
    if (!IsFinite(proxy.bounds)) {
        if (!collider.reportedBadPose_) {
            collider.reportedBadPose_ = true;
            Log::Error("Physics: {} on {} has a position, rotation or scale that is not a number; left out",
                       collider.TypeName(), collider.gameObject().name());
        }
        return false;
    }
    const Rigidbody* body = collider.body_.RawSlot() != 0 ? collider.body_.Get() : nullptr;
    proxy.collider = &collider;
    proxy.sequence = collider.sequence_;
    proxy.isTrigger = collider.isTrigger();
    proxy.layer = collider.gameObject().layer();
    proxy.dynamic = body && body->world_ == this && !body->isKinematic();
    return true;
}

// Compares and records in one go, so it must run exactly once per collider in a sync: a second
// call would find the stamps equal and report no change. An unchanged collider's count goes up by
// one; any change sets it back to 0.
bool PhysicsWorld::UnchangedSinceLastStep(Collider& collider) const {
    const std::uint64_t stamp = collider.transform().WorldStamp();
    const bool same = collider.syncedStamp_ == stamp && collider.syncedSettings_ == collider.settingsVersion_;
    collider.syncedStamp_ = stamp;
    collider.syncedSettings_ = collider.settingsVersion_;
    collider.unchangedSteps_ = same ? collider.unchangedSteps_ + 1 : 0;
    return same;
}

bool PhysicsWorld::IsDynamic(const Collider& collider) const {
    if (collider.body_.RawSlot() == 0) return false;
    const Rigidbody* body = collider.body_.Get();
    return body && body->world_ == this && !body->isKinematic();
}

// Leaves a gap rather than shifting the array, because the resting grid and the other colliders'
// restingIndex_ refer to positions in it. The gap count lets SyncFixed decide when compacting is
// worth it.
void PhysicsWorld::LeaveRest(Collider& collider) {
    if (collider.restingIndex_ < 0) return;
    restingProxies_[static_cast<std::size_t>(collider.restingIndex_)].collider = nullptr;
    collider.restingIndex_ = -1;
    ++restingGaps_;
}

// Ends any rest and restarts the count toward the next one. A collider already on the awake list
// is not added again, so it cannot be filed twice in a sync.
void PhysicsWorld::Wake(Collider& collider) {
    LeaveRest(collider);
    collider.unchangedSteps_ = 0;
    if (collider.awakeIndex_ >= 0) return;
    collider.awakeIndex_ = static_cast<int>(awake_.size());
    awake_.push_back(&collider);
}

// Marks the collider's transform and its ancestors, since moving a parent moves the collider too.
// The climb stops at the first watched transform, which relies on everything above a watched
// transform being watched as well; WakeBelow keeps to this by unmarking downward.
void PhysicsWorld::WatchChain(Collider& collider) {
    for (Transform* t = &collider.transform(); t && !t->watched(); t = t->parent())
        t->SetWatched(true);
}

void PhysicsWorld::WakeBelow(Transform& transform) {
    // Nothing below stays at rest, so nothing below needs watching until it comes to rest again.
    transform.SetWatched(false);
    for (const auto& component : transform.gameObject().components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        // Wakes the collider in its own world, which need not be this one, because the changed
        // transforms are collected for all worlds together.
        if (collider && collider->world_ && collider->restingIndex_ >= 0) collider->world_->Wake(*collider);
    }
    for (Transform* child : transform.children()) {
        if (child->watched()) WakeBelow(*child);
    }
}

void PhysicsWorld::WakeChanged() {
    Transform::TakeChanged(changed_);
    for (Transform* transform : changed_)
        WakeBelow(*transform);
}

// Squeezes out the gaps, appends the colliders coming to rest and refiles the whole grid. With
// proxies A, gap, B, B moves from index 1 + 1 = 2 to 1, so every index the old grid held is out of
// date and the grid must be refilled.
void PhysicsWorld::RebuildResting() {
    std::size_t kept = 0;
    for (const ColliderProxy& proxy : restingProxies_) {
        if (!proxy.collider) continue;
        proxy.collider->restingIndex_ = static_cast<int>(kept);
        restingProxies_[kept++] = proxy;
    }
    restingProxies_.resize(kept);
    for (Collider* collider : joining_) {
        ColliderProxy& proxy = restingProxies_.emplace_back();
        // A collider whose pose is not finite cannot rest; it goes back to the awake list with its
        // count at 0 and is tried again on later syncs.
        if (!MakeProxy(*collider, proxy)) {
            restingProxies_.pop_back();
            Wake(*collider);
            continue;
        }
        collider->restingIndex_ = static_cast<int>(restingProxies_.size() - 1);
        WatchChain(*collider);
    }
    restingGaps_ = 0;
    restingGrid_.Clear();
    for (std::size_t i = 0; i < restingProxies_.size(); ++i)
        restingGrid_.Insert(SlotOf(restingProxies_[i]), static_cast<int>(i), restingProxies_[i].bounds);
    restingGrid_.Finish();
}

// Sorts awake colliders into those coming to rest and those still moving, then rebuilds the
// proxies of the moving ones. Changed transforms are handled first, so a resting collider that has
// just moved is back on the awake list in time for this pass.
void PhysicsWorld::SyncFixed() {
    for (Collider* collider : pending_)
        collider->pendingIndex_ = -1;
    pending_.clear();
    WakeChanged();
    // Who comes to rest, who moves; the awake list keeps its order as it shrinks.
    moving_.clear();
    joining_.clear();
    std::size_t kept = 0;
    for (Collider* collider : awake_) {
        if (!collider) continue;
        collider->proxyIndex_ = -1;
        // UnchangedSinceLastStep has to stand first: behind IsDynamic, the short circuit would
        // skip recording the stamps of dynamic colliders. A dynamic collider never rests here,
        // even when it has not moved.
        const bool unchanged = UnchangedSinceLastStep(*collider) && !IsDynamic(*collider);
        if (unchanged && collider->unchangedSteps_ >= kStepsToRest) {
            collider->awakeIndex_ = -1;
            joining_.push_back(collider);
            continue;
        }
        collider->awakeIndex_ = static_cast<int>(kept);
        awake_[kept++] = collider;
        moving_.push_back(collider);
    }
    awake_.resize(kept);
    // Gaps are skipped by every walk; squeeze them out once they are a good share of the set.
    if (!joining_.empty() || restingGaps_ > 16 + restingProxies_.size() / 4) RebuildResting();

    proxies_.clear();
    dynamicProxies_.clear();
    movingGrid_.Clear();
    for (Collider* collider : moving_) {
        ColliderProxy& proxy = proxies_.emplace_back();
        if (!MakeProxy(*collider, proxy)) {
            proxies_.pop_back();
            continue;
        }
        const int index = static_cast<int>(proxies_.size() - 1);
        collider->proxyIndex_ = index;
        // Dynamic colliders stay out of the moving grid: their bounds are about to change, and the
        // integrator, which is given only the resting and moving grids, must not meet a body's own
        // collider there.
        if (proxy.dynamic) {
            dynamicProxies_.push_back(index);
        } else {
            movingGrid_.Insert(SlotOf(proxy), index, proxy.bounds);
        }
    }
    movingGrid_.Finish();
}

void PhysicsWorld::IntegrateBodies(float dt) {
    // Made (its contact buffer set up) only when a body is to move: a still world pays nothing.
    std::optional<BodyIntegrator> integrator;
    for (Rigidbody* body : bodies_) {
        if (body->isKinematic() || body->IsSleeping()) continue;
        if (!integrator) integrator.emplace(ProxyGrid{restingGrid_, restingProxies_}, ProxyGrid{movingGrid_, proxies_});
        integrator->Step(*body, dt, gravity_);
    }
}

// Rereads the dynamic proxies after integration and overwrites them in place, so their indices
// stay valid. One whose new pose is not finite is blanked and takes part in no pair this step.
void PhysicsWorld::SyncDynamic() {
    dynamicGrid_.Clear();
    for (int index : dynamicProxies_) {
        ColliderProxy& proxy = proxies_[static_cast<std::size_t>(index)];
        Collider* collider = proxy.collider;
        if (!collider) continue;
        if (!MakeProxy(*collider, proxy)) {
            proxy.collider = nullptr;
            collider->proxyIndex_ = -1;
            continue;
        }
        dynamicGrid_.Insert(SlotOf(proxy), index, proxy.bounds);
    }
    dynamicGrid_.Finish();
}

// Starts only from proxies that are not at rest, so pairs of two resting colliders are never
// retested and have to be carried over from the step before.
void PhysicsWorld::FindTriggerPairs() {
    triggers_.BeginStep();
    const ProxyGrid resting{restingGrid_, restingProxies_};
    const ProxyGrid moving{movingGrid_, proxies_};
    const ProxyGrid dynamic{dynamicGrid_, proxies_};
    for (const ColliderProxy& proxy : proxies_) {
        if (!proxy.collider) continue;
        const GameObject& object = proxy.collider->gameObject();
        // The layers this one may pair with: only their grids are visited.
        const std::uint32_t partners = triggerLayers_.Row(object.layer());
        if (partners == 0) continue;
        const bool heard = TriggerHooksOf(object) != 0;
        const auto test = [&](const ColliderProxy& other) {
            const GameObject& otherObject = other.collider->gameObject();
            if (&otherObject == &object) return;
            // The solid grid holds every layer.
            if (!((partners >> otherObject.layer()) & 1u)) return;
            // A pair whose two objects have no trigger handler is heard by no one: not tested.
            if (!heard && TriggerHooksOf(otherObject) == 0) return;
            if (!ShapesOverlap(proxy.shape, other.shape)) return;
            triggers_.Found(*proxy.collider, proxy.sequence, *other.collider, other.sequence);
        };
        // ShapesOverlap accepts shapes up to the touch tolerance apart; without the same allowance
        // here, the grid could pass over a pair that the exact test would count as touching.
        const Bounds reach = proxy.bounds.Expanded(kTouchTolerance);
        const LayeredGrid::Mask triggerSlots = LayeredGrid::TriggersOf(partners);
        // Pairs with a resting collider are found from the side that moved (the fewer queries);
        // a solid one pairs with triggers only.
        resting.Query(reach, proxy.isTrigger ? triggerSlots | LayeredGrid::kSolids : triggerSlots, test);
        // A solid proxy stops here: its pairs with moving or dynamic triggers are found when those
        // triggers run their own queries.
        if (!proxy.isTrigger) continue;
        const auto fromTrigger = [&](const ColliderProxy& other) {
            if (&other == &proxy) return;
            // Two non-resting triggers find each other, so only the one with the lower sequence
            // reports the pair. For sequences 3 and 7, the query of 3 tests 7 and the query of 7
            // skips 3. Solids pass, since they do not query these grids.
            if (other.isTrigger && other.sequence < proxy.sequence) return;  // found from the other side
            test(other);
        };
        moving.Query(reach, triggerSlots | LayeredGrid::kSolids, fromTrigger);
        dynamic.Query(reach, triggerSlots | LayeredGrid::kSolids, fromTrigger);
    }
    // Two resting colliders overlap as they did a step ago.
    triggers_.CarryOver(
        [](const Collider& a, const Collider& b) { return a.restingIndex_ >= 0 && b.restingIndex_ >= 0; });
    triggers_.EndStep(events_);
}

// --- delivery ---------------------------------------------------------------------------------

Collider* PhysicsWorld::Registered(Collider* collider, std::uint32_t sequence) const {
    // Drops an event whose collider has left this world since it was queued, or has left and been
    // registered again under a new sequence.
    return collider && collider->world_ == this && collider->sequence_ == sequence ? collider : nullptr;
}

bool PhysicsWorld::Hears(const Collider* collider, std::uint32_t hook) {
    return collider && (TriggerHooksOf(collider->gameObject()) & hook);
}

void PhysicsWorld::DeliverEvents() {
    delivering_ = true;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const TriggerEvent& event = events_[i];
        Collider* a = Registered(SideA(event), event.sequenceA);
        Collider* b = Registered(SideB(event), event.sequenceB);
        if (!a || !b) continue;
        // Most pairs (a trigger resting on the ground) have no handler on one side: that side is
        // passed by without a call. The first side's handlers may have destroyed the second.
        const std::uint32_t hook = HookOf(event.phase);
        if (Hears(a, hook)) {
            Deliver(event, true, a, b);
            b = SideB(event);
        }
        // Side A is looked up again because its own handlers may have destroyed it; Deliver does
        // nothing when either side is null.
        if (Hears(b, hook)) Deliver(event, false, b, SideA(event));
    }
    events_.clear();
    delivering_ = false;
}

// --- queries ----------------------------------------------------------------------------------

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                std::uint32_t layerMask) {
    results.clear();
    if (!IsFinite(center) || !std::isfinite(radius) || radius < 0.0f) return 0;
    const auto consider = [&](Collider* collider) {
        if (!collider) return;
        const int layer = collider->gameObject().layer();
        // The range check comes before the shift, because shifting a 32-bit value by 32 or more,
        // or by a negative amount, is undefined. The mask test is needed even after choosing
        // slots, as the solid grid mixes all layers.
        if (layer < 0 || layer >= 32 || !(layerMask & (1u << layer))) return;
        const ColliderShape shape = collider->WorldShape();
        if (IsFinite(ShapeBounds(shape)) && SphereOverlapsShape(shape, center, radius))
            results.push_back(collider);
    };
    const Bounds box{center, glm::vec3(radius + kQueryMargin)};
    const auto fromGrid = [&](const ColliderProxy& proxy) { consider(proxy.collider); };
    const LayeredGrid::Mask slots = LayeredGrid::TriggersOf(layerMask) | LayeredGrid::kSolids;
    ProxyGrid{restingGrid_, restingProxies_}.Query(box, slots, fromGrid);
    ProxyGrid{movingGrid_, proxies_}.Query(box, slots, fromGrid);
    ProxyGrid{dynamicGrid_, proxies_}.Query(box, slots, fromGrid);
    for (Collider* collider : pending_)
        consider(collider);
    // Hits arrive grid by grid, so sorting by sequence restores registration order and keeps the
    // result independent of which colliders happen to be at rest.
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->sequence_ < b->sequence_; });
    return static_cast<int>(results.size());
}

}  // namespace hex
