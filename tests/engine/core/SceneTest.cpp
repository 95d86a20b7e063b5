/*
 * Exercises the scene's objects from outside: when component hooks run, how activation,
 * destruction, parenting and copying act on a hierarchy, and how objects are found. Recorder
 * components append their object's name and the hook to one shared list, so a whole lifetime can
 * be compared as a sequence of strings. Creating, switching and reparenting run their hooks at
 * once, whereas Destroy, Start and the ticking hooks take effect only when RunFrames plays a
 * frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "support/EngineFixture.h"

namespace hex {
namespace {

// Holds the hooks of all Recorders in the order they ran. Some tests clear it midway to look at a
// later phase alone.
std::vector<std::string> events;

// Records every hook with its object's name.
class Recorder : public Component {
    HEX_COMPONENT(Recorder)
  public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    // The name is read when the hook runs, so a copy that notes "Proto(Clone).Awake" was renamed
    // before it woke.
    void Note(const char* hook) { events.push_back(gameObject().name() + "." + hook); }
};

// Overrides no hook, so it stands for a component that asks for no ticks.
class Plain : public Component {
    HEX_COMPONENT(Plain)
};

// Holds the handles the copy test needs: one to a child, one to its own object and one to an
// object outside the hierarchy.
class Linker : public Component {
    HEX_COMPONENT(Linker)
  public:
    void Fields(FieldVisitor& v) override {
        v("target", target);
        v("owner", owner);
        v("outside", outside);
    }
    Ref<Transform> target;
    Ref<GameObject> owner;
    Ref<GameObject> outside;
};

class Spawner : public Component {
    HEX_COMPONENT(Spawner)
  public:
    void Update() override {
        // Adds a component while the scene is in the middle of its updates. The flag keeps later
        // frames from adding another.
        if (!spawned) gameObject().AddComponent<Recorder>();
        spawned = true;
    }
    bool spawned = false;
};

class SceneTest : public hextest::EngineFixture {
  protected:
    // The list is global and outlives a test, so the hooks of the one before would otherwise spoil
    // the comparison.
    void SetUp() override { events.clear(); }

    // parent -> child, each with a Recorder.
    GameObject* MakePair(bool active = true) {
        GameObject* parent = GameObject::Create("P");
        // Has to come before the Recorders are added, or the parent's would wake at once. The
        // child is created under the inactive parent and stays asleep with it.
        if (!active) parent->SetActive(false);
        parent->AddComponent<Recorder>();
        GameObject* child = GameObject::Create("C", &parent->transform());
        child->AddComponent<Recorder>();
        return parent;
    }
};

TEST_F(SceneTest, HookOrderThroughALifetime) {
    GameObject* parent = MakePair(false);
    EXPECT_TRUE(events.empty()) << "an inactive object wakes nothing";

    parent->SetActive(true);
    // A frame of 0.02 s brings exactly one FixedUpdate, so each hook appears once per object in
    // the list below.
    RunFrames(1, 0.02f);
    parent->SetActive(false);
    Destroy(parent);
    EXPECT_TRUE(Ref<GameObject>(parent)) << "destroy waits for the end of the frame";
    // This frame carries out the destroy. Both objects are already inactive, so it adds OnDestroy
    // and no ticks.
    RunFrames(1, 0.0f);

    const std::vector<std::string> expected = {
        "P.Awake",     "P.OnEnable",  "C.Awake",       "C.OnEnable",     // parents first
        "P.Start",     "C.Start",     "P.FixedUpdate", "C.FixedUpdate",  // start before the first step
        "P.Update",    "C.Update",    "P.LateUpdate",  "C.LateUpdate",   //
        "C.OnDisable", "P.OnDisable",                                    // children first
        "C.OnDestroy", "P.OnDestroy"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// A pooled object is switched off before its first frame and on again frames later: it starts
// once, just before its first update, however long it waited.
TEST_F(SceneTest, SwitchedOffBeforeItsStartItStartsOnceWhenSwitchedOnAgain) {
    GameObject* parent = MakePair();
    // Awake and OnEnable have run by now but no frame has, so both objects are still owed their
    // Start.
    parent->SetActive(false);
    RunFrames(3, 0.02f);
    events.clear();
    parent->SetActive(true);
    RunFrames(2, 0.02f);
    // Awake is absent because it ran when the pair was made; only the enabling repeats, and Start
    // follows in the next frame.
    const std::vector<std::string> firstFrame = {"P.OnEnable", "C.OnEnable", "P.Start", "C.Start",
                                                 "P.FixedUpdate"};
    // An ASSERT, since the comparison below takes five entries and would run past the end of a
    // shorter list.
    ASSERT_GE(events.size(), firstFrame.size());
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 5), firstFrame);
    EXPECT_EQ(std::count(events.begin(), events.end(), "P.Start"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "C.Start"), 1);
}

TEST_F(SceneTest, DisabledComponentsAndInactiveChildrenGetNoTicks) {
    GameObject* parent = MakePair();
    GameObject* child = &parent->transform().GetChild(0)->gameObject();
    child->SetActive(false);
    // The parent is silenced through its component, the child above through its object; neither
    // may tick.
    parent->GetComponent<Recorder>()->SetEnabled(false);
    // Drops the hooks of setting up and switching off, so that what is left could only come from
    // the frames.
    events.clear();
    RunFrames(2);
    EXPECT_TRUE(events.empty());

    child->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"C.OnEnable"})) << "Awake runs once only";
    EXPECT_FALSE(parent->GetComponent<Recorder>()->isActiveAndEnabled());
    EXPECT_TRUE(child->activeInHierarchy());
    // The child's own switch stays on, but being active in the hierarchy also needs each ancestor
    // to be on.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(SceneTest, DestroyedObjectsReadAsAbsentAndDestroyingTwiceIsHarmless) {
    GameObject* parent = MakePair();
    Ref<GameObject> parentRef = parent;
    Ref<Transform> childRef = parent->transform().GetChild(0);
    Ref<Recorder> recorderRef = parent->GetComponent<Recorder>();
    Destroy(parent);
    Destroy(parent);
    // The child is already due to go with its parent, so asking for it separately must change
    // nothing.
    Destroy(&childRef->gameObject());
    RunFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(std::count(events.begin(), events.end(), "P.OnDestroy"), 1);

    GameObject* reuse = GameObject::Create("again");
    EXPECT_FALSE(parentRef) << "a reused slot does not revive an old handle";
    EXPECT_NE(reuse->GetInstanceID(), 0);
}

TEST_F(SceneTest, DestroyingAComponentLeavesTheObject) {
    GameObject* object = GameObject::Create("P");
    Ref<Recorder> recorder = object->AddComponent<Recorder>();
    Destroy(recorder.Get());
    // An object cannot lose its Transform: the request is refused with an error and the object
    // lives on, while the Recorder goes at the end of the frame.
    Destroy(&object->transform());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Transform cannot be removed"));
    RunFrames(1);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(events.back(), "P.OnDestroy");
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    GameObject* a = GameObject::Create("A");
    a->transform().SetPosition({10, 0, 0});
    a->transform().SetRotation(Euler(0, 90, 0));
    a->transform().SetLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("B");
    b->transform().SetPosition({10, 0, 4});

    b->transform().SetParent(&a->transform());
    EXPECT_NEAR(glm::distance(b->transform().position(), glm::vec3(10, 0, 4)), 0.0f, 1e-5f);
    // B lies at {0, 0, 4} from A in the world. A's yaw of 90 points its +x at the world's -z, so
    // that is -4 along A's x, and A's scale of 2 halves it to -2.
    EXPECT_NEAR(b->transform().localPosition().x, -2.0f, 1e-5f) << "+z of the world is -x of A";
    // The local scale has to become 0.5 so that A's 2 still gives 1 in the world.
    EXPECT_NEAR(b->transform().lossyScale().x, 1.0f, 1e-5f);

    GameObject* c = GameObject::Create("C");
    c->transform().SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world pose moves: {1, 0, 0} scaled by 2 and turned
    // by 90 is {0, 0, -2}, which added to A's position gives {10, 0, -2}.
    c->transform().SetParent(&a->transform(), false);
    EXPECT_NEAR(glm::distance(c->transform().position(), glm::vec3(10, 0, -2)), 0.0f, 1e-5f);

    // B is already a child of A, so this would make A its own ancestor. The call returns false and
    // logs an error.
    EXPECT_FALSE(a->transform().SetParent(&b->transform())) << "no cycles";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "own descendant"));
}

TEST_F(SceneTest, ParentingUnderAnInactiveObjectDeactivates) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* object = GameObject::Create("P");
    object->AddComponent<Recorder>();
    events.clear();
    // The object's own switch is not touched. It goes off only because its new parent is off, so
    // leaving that parent switches it on again, with no frame in between.
    object->transform().SetParent(&off->transform());
    EXPECT_EQ(events, (std::vector<std::string>{"P.OnDisable"}));
    object->transform().SetParent(nullptr);
    EXPECT_EQ(events.back(), "P.OnEnable");
}

TEST_F(SceneTest, InstantiateCopiesTheHierarchyAndPointsItIntoItself) {
    GameObject* outsider = GameObject::Create("Outsider");
    GameObject* root = GameObject::Create("Enemy");
    root->SetLayer("Enemy");
    GameObject* gun = GameObject::Create("Gun", &root->transform());
    gun->transform().SetLocalPosition({0, 1, 0});
    auto* linker = root->AddComponent<Linker>();
    linker->target = &gun->transform();
    linker->owner = root;
    linker->outside = outsider;

    GameObject* copy = Instantiate(*root);
    EXPECT_EQ(copy->name(), "Enemy(Clone)");
    EXPECT_EQ(copy->LayerName(), "Enemy");
    ASSERT_EQ(copy->transform().childCount(), 1);
    EXPECT_EQ(copy->transform().GetChild(0)->gameObject().name(), "Gun") << "only the root is renamed";
    auto* copied = copy->GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    // Handles into the original hierarchy must lead to the matching objects of the copy; otherwise
    // a copy that moved its target would move the original's child.
    EXPECT_EQ(copied->target.Get(), copy->transform().GetChild(0));
    EXPECT_EQ(copied->owner.Get(), copy);
    EXPECT_EQ(copied->outside.Get(), outsider) << "handles to outside objects stay";
    EXPECT_NE(copy->GetInstanceID(), root->GetInstanceID());
}

TEST_F(SceneTest, InstantiateFromStorageWakesOnlyTheCopy) {
    // Objects in a storage scene stay asleep: adding the Recorder runs no hook, and the object
    // reads as inactive in the hierarchy. A prototype can thus be put together without side
    // effects from its hooks.
    Scene storage(Scene::Kind::Storage);
    GameObject* prototype = storage.CreateObject("Proto");
    prototype->AddComponent<Recorder>();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(prototype->activeInHierarchy());

    // The copy belongs to the scene that makes it, not to the prototype's, and wakes there at
    // once.
    GameObject* copy = scene.Instantiate(*prototype, glm::vec3(1, 2, 3), Euler(0, 45, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"Proto(Clone).Awake", "Proto(Clone).OnEnable"}));
    EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(&copy->scene(), &scene);
}

TEST_F(SceneTest, ALayoutsChildrenBecomeRootsUnderTheirOwnNames) {
    Scene storage(Scene::Kind::Storage);
    GameObject* layout = storage.CreateObject("Main");
    storage.CreateObject("Launch", &layout->transform())->AddComponent<Recorder>();
    storage.CreateObject("Camera", &layout->transform())->transform().SetLocalPosition({0, 10, 0});
    // The layout object itself does not come along. Its children become roots in their order,
    // without the "(Clone)" that Instantiate adds, and wake at once.
    scene.LoadRootsFrom(*layout);
    ASSERT_EQ(scene.Roots().size(), 2u);
    EXPECT_EQ(scene.Roots()[0]->gameObject().name(), "Launch");
    EXPECT_EQ(scene.Roots()[1]->position(), glm::vec3(0, 10, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"Launch.Awake", "Launch.OnEnable"}));
}

TEST_F(SceneTest, FindsByPathSiblingOrderAndType) {
    GameObject* root = GameObject::Create("UI");
    GameObject* a = GameObject::Create("A", &root->transform());
    GameObject* b = GameObject::Create("B", &root->transform());
    GameObject* deep = GameObject::Create("Deep", &b->transform());
    deep->AddComponent<Plain>();
    // A transform's path starts below itself, whereas GameObject::Find starts at a root and so
    // needs "UI" in front.
    EXPECT_EQ(root->transform().Find("B/Deep"), &deep->transform());
    EXPECT_EQ(root->transform().Find("B/Nope"), nullptr);
    EXPECT_EQ(GameObject::Find("UI/B/Deep"), deep);

    // Moving B to the front pushes A from index 0 to 1.
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);

    EXPECT_EQ(scene.FindObjectOfType<Plain>(), deep->GetComponent<Plain>());
    // Deep's own switch stays on, but under an inactive parent neither search finds it. Passing
    // true to GetComponentInChildren below includes inactive objects.
    b->SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Plain>(), nullptr) << "only active components are found";
    EXPECT_EQ(GameObject::Find("UI/B/Deep"), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Plain>(true), nullptr);
}

TEST_F(SceneTest, SceneChangeKeepsPersistentRoots) {
    GameObject* kept = GameObject::Create("Launch");
    GameObject::Create("Child", &kept->transform());
    scene.DontDestroyOnLoad(kept);
    // A handle and not a raw pointer, which would dangle once the object is gone.
    Ref<GameObject> dropped = GameObject::Create("Level");
    // Works at once: the handle is empty without a frame being played.
    scene.UnloadNonPersistent();
    EXPECT_FALSE(dropped);
    ASSERT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(&scene.Roots()[0]->gameObject(), kept);
    EXPECT_EQ(kept->transform().childCount(), 1);
}

TEST_F(SceneTest, ComponentsCreatedDuringUpdateTickFromTheNextFrame) {
    GameObject* object = GameObject::Create("S");
    object->AddComponent<Spawner>();
    // The Recorder is added during this frame's Update, so it wakes immediately but gets neither
    // Start nor this frame's LateUpdate.
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"S.Awake", "S.OnEnable"}));
    // A step of 0 brings no FixedUpdate, so the list below has none.
    RunFrames(1, 0.0f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"S.Awake", "S.OnEnable", "S.Start", "S.Update", "S.LateUpdate"}));
}

TEST_F(SceneTest, HookMaskFollowsOverrides) {
    // Built without an object or a scene, since the mask depends only on which hooks the class
    // overrides.
    Plain plain;
    Recorder recorder;
    EXPECT_EQ(plain.HookMask(), 0u);
    // Only the three ticking hooks have a part in the mask; Awake, Start and the others that
    // Recorder overrides do not show.
    EXPECT_EQ(recorder.HookMask(), kHookUpdate | kHookLateUpdate | kHookFixedUpdate);
}

TEST_F(SceneTest, AnObjectsHookUnionFollowsItsComponents) {
    GameObject* object = GameObject::Create("P");
    object->AddComponent<Plain>();
    EXPECT_EQ(object->HookUnion(), 0u);
    Recorder* recorder = object->AddComponent<Recorder>();
    // Plain adds nothing, so the object's union equals the Recorder's own mask.
    const std::uint32_t recorderHooks = kHookUpdate | kHookLateUpdate | kHookFixedUpdate;
    EXPECT_EQ(object->HookUnion(), recorderHooks);
    EXPECT_EQ(Instantiate(*object)->HookUnion(), recorderHooks) << "a copy hears what the original hears";
    Destroy(recorder);
    // The component goes at the end of the frame, and the union must then fall back to 0. One that
    // only gained bits would fail here.
    RunFrames(1);
    EXPECT_EQ(object->HookUnion(), 0u);
}

}  // namespace
}  // namespace hex
