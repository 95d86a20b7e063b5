/*
 * Creates, clones, wakes, ticks and destroys the game objects of a scene. Ownership sits in the
 * dense array objects_, while roots_ and the children lists hold plain pointers in sibling order.
 * Switching an object on wakes its components, which puts them on the start queue and the tick
 * lists; switching it off takes them off the tick lists again. Hooks run in the middle of this and
 * may add, switch off or destroy things, so activation and ticking go by index, tick lists keep
 * holes until a pass ends, and deferred work is held in handles that can read absent.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"

namespace hex {
namespace {

Scene* currentScene = nullptr;

// Points handles that referred into the original hierarchy at the matching clone objects.
class CloneRemapper final : public FieldVisitor {
  public:
    explicit CloneRemapper(const std::unordered_map<Object*, Object*>& map) : map_(map) {}

    void VisitRef(std::string_view, RefBase& ref, RefResolver) override { Remap(ref); }
    void VisitRefList(std::string_view, RefListField& list) override {
        for (std::size_t i = 0; i < list.Size(); ++i)
            Remap(list.At(i));
    }

  private:
    // Looks up the object the handle resolves to now. A handle to something outside the original
    // hierarchy has no entry and keeps its target; an absent one looks up null, which is no key,
    // and stays absent.
    void Remap(RefBase& ref) const {
        auto it = map_.find(ref.GetObject());
        if (it != map_.end()) ref.Reset(it->second);
    }
    const std::unordered_map<Object*, Object*>& map_;
};

}  // namespace

// Live scenes form a chain through previousCurrent_ with the newest as current. A storage scene
// stays out of it, so loading templates does not change where new objects go.
Scene::Scene(Kind kind) : kind_(kind) {
    if (IsLive()) {
        previousCurrent_ = currentScene;
        currentScene = this;
    }
}

Scene::~Scene() {
    // DestroyNow takes the root out of roots_, which is what ends this loop. Going through it,
    // rather than just clearing objects_, lets OnDisable and OnDestroy run first.
    while (!roots_.empty())
        DestroyNow(roots_.back()->gameObject());
    objects_.clear();
    if (currentScene == this) currentScene = previousCurrent_;
}

Scene& Scene::Current() {
    if (!currentScene) {
        // The constructor makes the fallback current, so later calls skip this branch and
        // HasCurrent turns true.
        static Scene fallback;  // lets code that runs before any world exists still create objects
        return fallback;
    }
    return *currentScene;
}

bool Scene::HasCurrent() {
    return currentScene != nullptr;
}

GameObject* Scene::CreateObject(std::string_view name, Transform* parent) {
    // A parent in another scene is dropped and the object becomes a root here, since a hierarchy
    // must stay within one scene.
    if (parent && &parent->gameObject().scene() != this) parent = nullptr;
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, name)));
    GameObject* object = objects_.back().get();
    // Must match the place in objects_: DestroyNow finds the owning pointer by this index, without
    // a search.
    object->sceneIndex_ = objects_.size() - 1;
    if (parent) {
        object->transform_->parent_ = parent;
        parent->children_.push_back(object->transform_);
    } else {
        roots_.push_back(object->transform_);
    }
    // Comes after linking, because the parent's activity decides whether the new object is active.
    OnHierarchyActiveChanged(*object);
    return object;
}

// Copies one object, then its children in order, and records an original-to-copy pair for each
// object, transform and component. Handles are left alone here, as one may point into a branch
// that has not been copied yet. No hook is called.
GameObject* Scene::CloneHierarchy(const GameObject& original, Transform* parent,
                                  std::vector<std::pair<Object*, Object*>>& map) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, original.name())));
    GameObject* copy = objects_.back().get();
    copy->sceneIndex_ = objects_.size() - 1;
    copy->layer_ = original.layer_;
    copy->tag_ = original.tag_;
    copy->activeSelf_ = original.activeSelf_;
    Transform& t = *copy->transform_;
    const Transform& from = *original.transform_;
    t.localPosition_ = from.localPosition_;
    t.localRotation_ = from.localRotation_;
    t.localScale_ = from.localScale_;
    map.emplace_back(const_cast<GameObject*>(&original), copy);
    map.emplace_back(original.transform_, copy->transform_);
    // Starts at 1 to pass over the transform, which the new object already has and which is paired
    // above.
    for (std::size_t i = 1; i < original.components_.size(); ++i) {
        const Component& source = *original.components_[i];
        std::unique_ptr<Component> clone = source.Clone();
        clone->gameObject_ = copy;
        // The pair is recorded before the move below, which leaves clone empty.
        map.emplace_back(const_cast<Component*>(&source), clone.get());
        copy->Hold(std::move(clone));
    }
    if (parent) {
        t.parent_ = parent;
        parent->children_.push_back(&t);
    }
    for (const Transform* child : from.children_)
        CloneHierarchy(child->gameObject(), &t, map);
    return copy;
}

// Builds the copy in a fixed order: hierarchy, handles, then pose and parent. It stays asleep, so
// callers can still rename or place it before they pass it to OnHierarchyActiveChanged.
GameObject* Scene::CloneDormant(const GameObject& original, Transform* parent, bool keepWorld) {
    if (parent && &parent->gameObject().scene() != this) parent = nullptr;
    std::vector<std::pair<Object*, Object*>> pairs;
    GameObject* copy = CloneHierarchy(original, nullptr, pairs);
    copy->SetName(original.name() + "(Clone)");

    const std::unordered_map<Object*, Object*> map(pairs.begin(), pairs.end());
    CloneRemapper remapper(map);
    // Runs only once all pairs are known, so handles between sibling branches resolve too. Pairs
    // of game objects fail the cast and are passed over.
    for (const auto& [from, to] : pairs) {
        if (auto* component = dynamic_cast<Component*>(to)) component->Fields(remapper);
    }

    Transform& t = *copy->transform_;
    // A copy that becomes a root or keeps its world pose takes the original's world values;
    // otherwise it keeps the local ones. With an original at local x 2 under an unrotated,
    // unscaled parent at x 10, a root copy lands at 12, while a copy under a new parent sits at
    // local 2.
    if ((!parent || keepWorld) && original.transform_->parent_) {
        t.localPosition_ = original.transform_->position();
        t.localRotation_ = original.transform_->rotation();
        t.localScale_ = original.transform_->lossyScale();
    }
    if (parent) {
        // The copy has no parent yet, so its local pose is its world pose. Both values are saved
        // before the parent is set and turned back into local ones below.
        const glm::vec3 worldPosition = t.localPosition_;
        const glm::quat worldRotation = t.localRotation_;
        t.parent_ = parent;
        parent->children_.push_back(&t);
        if (keepWorld) t.SetPositionAndRotation(worldPosition, worldRotation);
    } else {
        roots_.push_back(&t);
    }
    t.Touch();
    return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent, bool keepWorld) {
    GameObject* copy = CloneDormant(original, parent, keepWorld);
    // Does nothing in a storage scene, where no object is wanted active, so the copy stays asleep.
    OnHierarchyActiveChanged(*copy);
    return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
    // Placed before it wakes, so Awake and OnEnable see the final pose.
    GameObject* copy = CloneDormant(original, parent, false);
    copy->transform_->SetPositionAndRotation(position, rotation);
    OnHierarchyActiveChanged(*copy);
    return copy;
}

void Scene::LoadRootsFrom(const GameObject& layout) {
    for (const Transform* child : layout.transform_->children_) {
        GameObject* root = CloneDormant(child->gameObject(), nullptr, true);
        // Takes the "(Clone)" off again before the hooks run. Each root wakes before the next is
        // copied, so its Awake cannot find the roots that follow it.
        root->SetName(child->gameObject().name());
        OnHierarchyActiveChanged(*root);
    }
}

// Only marks and queues: the object keeps its place in the scene and goes on ticking until
// FlushDestroyed. The mark drops repeated requests, and an object of another scene is handed to
// the scene that owns it.
void Scene::Destroy(GameObject* object) {
    if (!object || object->pendingDestroy_) return;
    if (object->scene_ != this) {
        object->scene_->Destroy(object);
        return;
    }
    object->pendingDestroy_ = true;
    destroyQueue_.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->pendingDestroy_) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroy: a Transform cannot be removed from {}; destroy the object instead",
                   component->gameObject().name());
        return;
    }
    component->pendingDestroy_ = true;
    componentDestroyQueue_.push_back(component);
}

// Frees the whole subtree before returning, so plain pointers into it dangle afterwards. The
// object must belong to this scene, because its index is used on this scene's objects_.
void Scene::DestroyImmediate(GameObject* object) {
    if (object) DestroyNow(*object);
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until the queues stay empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Each queue is swapped out before it is walked, since a hook that calls Destroy would
        // otherwise grow the vector under the loop. Objects queued by a component's OnDestroy
        // still go in this round; later arrivals take another.
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue_);
        for (const Ref<Component>& c : components) {
            if (Component* component = c.Get()) DestroyComponentNow(*component);
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (const Ref<GameObject>& o : objects) {
            // A child queued along with its parent may have gone with it, and its handle then
            // reads absent.
            if (GameObject* object = o.Get()) DestroyNow(*object);
        }
    }
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform_->root();
    if (root != object->transform_) {
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping the root of {}", object->name());
    }
    // The mark goes on the root because UnloadNonPersistent looks at roots alone.
    root->gameObject().dontDestroyOnLoad_ = true;
}

void Scene::UnloadNonPersistent() {
    // Gathered as handles first: DestroyNow erases from roots_, and a hook may destroy another
    // root on the list. Roots created by those hooks are not on it and stay.
    std::vector<Ref<GameObject>> doomed;
    for (Transform* root : roots_) {
        if (!root->gameObject().dontDestroyOnLoad_) doomed.push_back(&root->gameObject());
    }
    for (const Ref<GameObject>& o : doomed) {
        if (GameObject* object = o.Get()) DestroyNow(*object);
    }
}

// The first name picks a root and Transform::Find resolves the rest: "/World/Door/Handle" gives
// "World" and "Door/Handle". Roots may share a name, so one that lacks the rest is passed over for
// the next. Inactive objects are found too.
GameObject* Scene::FindByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Transform* root : roots_) {
        if (root->gameObject().name() != first) continue;
        if (Transform* found = root->Find(rest)) return &found->gameObject();
    }
    return nullptr;
}

// --- activation -------------------------------------------------------------------------------

void Scene::OnHierarchyActiveChanged(GameObject& object) {
    const Transform* parent = object.transform_->parent_;
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    // Active needs a live scene, the object's own switch and an active parent. When the result
    // matches the present state nothing runs, so calling this again after an unrelated change
    // costs no hooks.
    const bool wanted = IsLive() && object.activeSelf_ && parentActive;
    if (wanted == object.activeInHierarchy_) return;
    if (wanted) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

void Scene::OnRootChanged(GameObject& object, bool isRoot) {
    if (isRoot) {
        roots_.push_back(object.transform_);
    } else {
        std::erase(roots_, object.transform_);
    }
}

void Scene::Activate(GameObject& object) {
    object.activeInHierarchy_ = true;
    // Whatever it did while switched off (a pooled object taken up elsewhere) is no motion to draw.
    object.transform_->SnapBlend();
    // Own components wake before the children. The size is read anew each turn because Awake may
    // add components; those are woken at once by OnComponentAdded, and WakeAndEnable then finds
    // nothing left to do for them.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        WakeAndEnable(*object.components_[i]);
        if (!object.activeInHierarchy_) return;  // a hook switched the object off again
    }
    auto& children = object.transform_->children_;
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        // A child whose own switch is off stays off with its subtree, and one that a hook has
        // already activated is not entered twice.
        if (child.activeSelf_ && !child.activeInHierarchy_) Activate(child);
        if (!object.activeInHierarchy_) return;
    }
}

void Scene::Deactivate(GameObject& object) {
    // Falls before any hook runs, so a component added or enabled here by an OnDisable does not go
    // live. Children go idle before the object's own components, the reverse of Activate.
    object.activeInHierarchy_ = false;
    auto& children = object.transform_->children_;
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        if (child.activeInHierarchy_) Deactivate(child);
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.live_) GoIdle(c);
    }
}

void Scene::WakeAndEnable(Component& c) {
    if (!c.awoken_) {
        // Set before the call, so Awake runs once even if it switches its own object off and on.
        c.awoken_ = true;
        c.Awake();
    }
    // Read after Awake, which may have disabled the component, switched the object off, or already
    // caused it to go live.
    if (c.gameObject_->activeInHierarchy_ && c.enabled_ && !c.live_) GoLive(c);
}

void Scene::GoLive(Component& c) {
    c.live_ = true;
    const std::uint32_t mask = c.HookMask();
    if (mask & kHookUpdate) AddTick(c, kTickUpdate);
    if (mask & kHookLateUpdate) AddTick(c, kTickLate);
    if (mask & kHookFixedUpdate) AddTick(c, kTickFixed);
    // Start runs once per component. The queued mark prevents a second entry when the component
    // goes idle and live again before the queue is run.
    if (!c.started_ && !c.queuedForStart_) {
        c.queuedForStart_ = true;
        startQueue_.push_back(&c);
    }
    // Last, so that an OnEnable which disables its own component lets GoIdle find the tick entries
    // to remove.
    c.OnEnable();
}

void Scene::GoIdle(Component& c) {
    c.live_ = false;
    for (int list = 0; list < 3; ++list)
        RemoveTick(c, static_cast<TickList>(list));
    c.OnDisable();
}

void Scene::OnComponentAdded(Component& component) {
    if (component.gameObject_->activeInHierarchy_) WakeAndEnable(component);
}

void Scene::OnComponentEnabledChanged(Component& c) {
    // A component that has not woken is left alone: WakeAndEnable reads enabled_ when its turn
    // comes.
    if (!c.gameObject_->activeInHierarchy_ || !c.awoken_) return;
    if (c.enabled_ && !c.live_) {
        GoLive(c);
    } else if (!c.enabled_ && c.live_) {
        GoIdle(c);
    }
}

// --- ticking ----------------------------------------------------------------------------------

void Scene::AddTick(Component& c, TickList list) {
    c.tickIndex_[list] = static_cast<int>(ticks_[list].size());
    ticks_[list].push_back(&c);
}

// Leaves a null hole instead of erasing, so a pass under way keeps its positions. A negative index
// means the component is not on this list.
void Scene::RemoveTick(Component& c, TickList list) {
    const int index = c.tickIndex_[list];
    if (index < 0) return;
    ticks_[list][static_cast<std::size_t>(index)] = nullptr;
    c.tickIndex_[list] = -1;
    tickDirty_[list] = true;
}

// Slides the survivors down in order and renews their indices: in [A, null, B], B moves from 2 to
// 1. Writing never overtakes reading, as kept is at most the position being read.
void Scene::Compact(TickList list) {
    auto& ticks = ticks_[list];
    std::size_t kept = 0;
    for (Component* c : ticks) {
        if (!c) continue;
        c->tickIndex_[list] = static_cast<int>(kept);
        ticks[kept++] = c;
    }
    ticks.resize(kept);
    tickDirty_[list] = false;
}

void Scene::Tick(TickList list, void (Component::*hook)()) {
    // Components added during the pass wait for the next one; removed ones leave a hole; none
    // is ticked before its Start.
    const std::size_t count = ticks_[list].size();
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched from ticks_ each turn, since a hook may append and make the vector reallocate.
        Component* c = ticks_[list][i];
        if (c && c->started_) (c->*hook)();
    }
    if (tickDirty_[list]) Compact(list);
}

void Scene::RunPendingStarts() {
    if (startQueue_.empty()) return;
    // A Start may bring further components to life; they are appended and started in this same
    // loop.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].Get();
        if (!c || !c->live_ || c->started_) continue;
        c->started_ = true;
        c->queuedForStart_ = false;
        c->Start();
    }
    // A component that went idle before its Start leaves the queue too (GoLive queues it again),
    // so pooled objects waiting switched off are not walked every frame.
    std::erase_if(startQueue_, [](const Ref<Component>& ref) {
        Component* c = ref.Get();
        if (!c || c->started_) return true;
        // It was idle when the loop passed it and a later Start switched it on. GoLive did not
        // queue it again, so it must keep this entry for the next run.
        if (c->live_) return false;
        c->queuedForStart_ = false;
        return true;
    });
}

void Scene::RunFixedUpdate() {
    Tick(kTickFixed, &Component::FixedUpdate);
}
void Scene::RunUpdate() {
    Tick(kTickUpdate, &Component::Update);
}
void Scene::RunLateUpdate() {
    Tick(kTickLate, &Component::LateUpdate);
}

// --- destruction ------------------------------------------------------------------------------

void Scene::TearDown(GameObject& object) {
    // Runs hooks only and frees nothing: first OnDisable across the active subtree, then OnDestroy
    // with children before parents, while the subtree's objects still exist. Components that never
    // woke get no OnDestroy.
    if (object.activeInHierarchy_) Deactivate(object);
    auto& children = object.transform_->children_;
    for (std::size_t i = 0; i < children.size(); ++i)
        TearDown(children[i]->gameObject());
    for (auto& c : object.components_) {
        if (c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
    }
}

void Scene::DestroyNow(GameObject& object) {
    TearDown(object);
    Transform* t = object.transform_;
    if (t->parent_) {
        std::erase(t->parent_->children_, t);
        t->parent_ = nullptr;
    } else {
        std::erase(roots_, t);
    }
    // Release the subtree, children first, keeping objects_ dense by moving the last one in.
    std::vector<GameObject*> subtree{&object};
    // The list grows while it is read, and a parent lands ahead of its children, so walking it
    // backwards frees children first.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->transform_->children_)
            subtree.push_back(&child->gameObject());
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        // Read at each turn, because an earlier removal may have moved this object to another
        // slot.
        const std::size_t index = (*it)->sceneIndex_;
        std::unique_ptr<GameObject> doomed = std::move(objects_[index]);
        // With 5 objects and index 1, the one at 4 moves to slot 1, has its index set to 1, and
        // the array shrinks to 4. The doomed object dies at the end of the turn, when objects_ is
        // consistent again.
        if (index != objects_.size() - 1) {
            objects_[index] = std::move(objects_.back());
            objects_[index]->sceneIndex_ = index;
        }
        objects_.pop_back();
    }
}

void Scene::DestroyComponentNow(Component& c) {
    // Taken first, because c is gone once the list lets go of it.
    GameObject& object = *c.gameObject_;
    if (c.live_) GoIdle(c);
    if (c.awoken_) c.OnDestroy();
    auto& list = object.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; }),
               list.end());
    object.RecountHooks();
}

}  // namespace hex
