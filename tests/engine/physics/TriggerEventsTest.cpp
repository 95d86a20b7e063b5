#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "PhysicsFixture.h"
#include "engine/routine/RoutineHost.h"

namespace hex {
namespace {

using hextest::TriggerRecorder;

class TriggerEventsTest : public hextest::PhysicsFixture {};

TEST_F(TriggerEventsTest, EnterOnceStayEveryLaterStepExitOnce) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, glm::vec3(2.0f), true);
    SphereCollider* ball = Sphere("ball", {5, 0, 0});
    Record(zone->gameObject());
    Record(ball->gameObject());

    // The ball is five units from the centre of a zone that reaches one unit each way. A pair that
    // never met must give no event, not even an Exit.
    Steps(2);
    EXPECT_TRUE(events.empty());

    ball->transform().SetPosition({1.2f, 0, 0});  // moved by its transform: tested where it is
    Steps(5);
    ball->transform().SetPosition({5, 0, 0});
    Steps(3);

    // Of the five overlapping steps the first gives Enter and the other four give Stay. The first
    // step after the ball is moved away gives Exit, and the two after that give nothing.
    EXPECT_EQ(Count("zone.r Enter ball"), 1);
    EXPECT_EQ(Count("zone.r Stay ball"), 4);
    EXPECT_EQ(Count("zone.r Exit ball"), 1);
    EXPECT_EQ(Count("ball.r Enter zone"), 1);
    EXPECT_EQ(Count("ball.r Stay zone"), 4);
    EXPECT_EQ(Count("ball.r Exit zone"), 1);
    // Two recorders with one Enter, four Stays and one Exit each make 12 lines, so nothing else
    // was reported.
    EXPECT_EQ(events.size(), 12u);
    EXPECT_EQ(events.front(), "zone.r Enter ball");
    EXPECT_EQ(events.back(), "ball.r Exit zone");
}

TEST_F(TriggerEventsTest, EveryComponentOfBothObjectsHearsTheOtherCollider) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, glm::vec3(2.0f), true);
    CapsuleCollider* head = Capsule("head", {0, 0, 0}, 0.5f, 2.0f);
    Record(zone->gameObject(), "a");
    Record(zone->gameObject(), "b");
    Record(head->gameObject(), "a");
    Record(head->gameObject(), "b");

    Steps(1);

    // Delivery goes object by object, and within an object in the order its components were added.
    // Comparing the whole list fixes that order as well as the number of calls.
    const std::vector<std::string> expected = {"zone.a Enter head", "zone.b Enter head", "head.a Enter zone",
                                               "head.b Enter zone"};
    EXPECT_EQ(events, expected);
}

TEST_F(TriggerEventsTest, OnlyPairsWithATriggerReport) {
    struct Case {
        bool firstTrigger, secondTrigger;
        int enters;
    };
    // Each object has one recorder, so a reporting pair gives two lines. Two triggers still form
    // one pair: the last case expects 2, not 4.
    for (const Case& c :
         {Case{false, false, 0}, Case{true, false, 2}, Case{false, true, 2}, Case{true, true, 2}}) {
        events.clear();
        BoxCollider* a = Box("a", {0, 0, 0}, glm::vec3(1.0f), c.firstTrigger);
        SphereCollider* b = Sphere("b", {0.5f, 0, 0}, 0.5f, c.secondTrigger);
        Record(a->gameObject());
        Record(b->gameObject());
        Steps(1);
        EXPECT_EQ(static_cast<int>(events.size()), c.enters) << c.firstTrigger << c.secondTrigger;
        // The objects must be gone before the next pass, which puts a new pair in the same place;
        // leftovers would overlap it and add events.
        scene.DestroyImmediate(&a->gameObject());
        scene.DestroyImmediate(&b->gameObject());
    }
}

TEST_F(TriggerEventsTest, CollidersOfOneObjectNeverPair) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, glm::vec3(2.0f), true);
    // The sphere lies inside the box, so the two shapes do overlap. Only their common owner keeps
    // them from pairing, and the recorder would hear of it otherwise.
    zone->gameObject().AddComponent<SphereCollider>();
    Record(zone->gameObject());
    Steps(3);
    EXPECT_TRUE(events.empty());
}

TEST_F(TriggerEventsTest, SwitchedOffCollidersReportNothing) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; whatever a
        // case acts on must be reached through the two colliders.
        void (*switchOff)(Collider& zone, Collider& ball);
    };
    const Case cases[] = {
        {"trigger disabled", [](Collider& zone, Collider&) { zone.SetEnabled(false); }},
        {"other disabled", [](Collider&, Collider& ball) { ball.SetEnabled(false); }},
        {"trigger object inactive", [](Collider& zone, Collider&) { zone.gameObject().SetActive(false); }},
        {"other object inactive", [](Collider&, Collider& ball) { ball.gameObject().SetActive(false); }},
        {"other object's parent inactive",
         [](Collider&, Collider& ball) { ball.transform().parent()->gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        events.clear();
        BoxCollider* zone = Box("zone", {0, 0, 0}, glm::vec3(2.0f), true);
        GameObject* holder = GameObject::Create("holder");
        SphereCollider* ball = Sphere("ball", {0, 0, 0});
        // The last case needs a parent above the ball to switch off; the other cases carry it
        // along unchanged.
        ball->transform().SetParent(&holder->transform());
        Record(zone->gameObject());
        Record(ball->gameObject());
        // Switched off before the first step, so no pair has ever formed. The silence expected
        // here is a missing Enter, not merely a missing Stay or Exit.
        c.switchOff(*zone, *ball);
        Steps(3);
        EXPECT_TRUE(events.empty()) << c.what;
        scene.DestroyImmediate(&zone->gameObject());
        // The ball is a child of the holder and goes with it, which leaves nothing behind to meet
        // the next case's zone.
        scene.DestroyImmediate(holder);
    }
}

TEST_F(TriggerEventsTest, DisablingDropsThePairSilentlyAndReEnablingEntersAfresh) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, glm::vec3(2.0f), true);
    SphereCollider* ball = Sphere("ball", {0, 0, 0});
    Record(zone->gameObject());
    Steps(2);
    ball->SetEnabled(false);
    Steps(2);
    ball->SetEnabled(true);
    Steps(1);
    // The first two steps give Enter and Stay, the two disabled steps give nothing, and the step
    // after re-enabling gives Enter. A Stay there would mean the old pair had been kept, and an
    // Exit would mean disabling had been reported.
    const std::vector<std::string> expected = {"zone.r Enter ball", "zone.r Stay ball", "zone.r Enter ball"};
    EXPECT_EQ(events, expected);
}

TEST_F(TriggerEventsTest, DestroyedColliderLeavesWithoutExit) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, glm::vec3(2.0f), true);
    SphereCollider* ball = Sphere("ball", {0, 0, 0});
    Record(zone->gameObject());
    Steps(1);
    Destroy(&ball->gameObject());  // deferred: the next step still sees it, then it is gone
    // The first of these steps gives the one Stay, and the other two run without the ball and must
    // not turn its absence into an Exit.
    Steps(3);
    const std::vector<std::string> expected = {"zone.r Enter ball", "zone.r Stay ball"};
    EXPECT_EQ(events, expected);
}

// Switches its object off (or destroys the other object at once) when told of a contact.
class Breaker : public Component {
    HEX_COMPONENT(Breaker)
  public:
    void OnTriggerEnter(Collider& other) override {
        // Acts on the first contact only. In the test with two spheres a second Enter would
        // otherwise destroy "other" too, and no pair would be left to go on.
        if (done) return;
        done = true;
        if (destroyOther) {
            // The collider belongs to the object destroyed here, so the reference must not be used
            // after this call.
            gameObject().scene().DestroyImmediate(&other.gameObject());
        } else {
            gameObject().SetActive(false);
        }
    }
    bool destroyOther = false;
    bool done = false;
};

TEST_F(TriggerEventsTest, ComponentsSwitchedOffByAnEarlierHandlerHearNoMore) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, glm::vec3(2.0f), true);
    SphereCollider* ball = Sphere("ball", {0, 0, 0});
    Record(zone->gameObject(), "before");
    // Components hear in the order they were added, so the Breaker has to sit between the two
    // recorders: "before" logs the Enter, then the zone goes inactive, and "after" is never
    // reached.
    zone->gameObject().AddComponent<Breaker>();
    Record(zone->gameObject(), "after");
    Record(ball->gameObject());
    Steps(2);
    // The zone went inactive inside its own delivery: its later component is skipped, the ball
    // still hears of the event under way, and nothing follows (no Stay, no Exit).
    const std::vector<std::string> expected = {"zone.before Enter ball", "ball.r Enter zone"};
    EXPECT_EQ(events, expected);
}

TEST_F(TriggerEventsTest, AnObjectDestroyedAtOnceByAHandlerIsSkipped) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, glm::vec3(2.0f), true);
    SphereCollider* ball = Sphere("ball", {0, 0, 0});
    SphereCollider* other = Sphere("other", {0.5f, 0, 0});
    // Added ahead of the zone's recorder, so the ball is already gone when that recorder's turn
    // comes. This is why the log has no line about the ball from either side.
    zone->gameObject().AddComponent<Breaker>()->destroyOther = true;
    Record(zone->gameObject());
    Record(ball->gameObject());
    Record(other->gameObject());
    Steps(2);
    // The first event destroys "ball" before anything else hears of it; "other" pairs on.
    const std::vector<std::string> expected = {"zone.r Enter other", "other.r Enter zone",
                                               "zone.r Stay other", "other.r Stay zone"};
    EXPECT_EQ(events, expected);
    // The zone and "other" remain; the destroyed ball has left the world's count.
    EXPECT_EQ(world.ColliderCount(), 2u);
}

TEST_F(TriggerEventsTest, FallingBodyPassesThroughATrigger) {
    // The zone fills y from -0.5 to 0.5. With a radius of 0.25 the ball starts to touch it at a
    // centre height of 0.75 and has left it below -0.75.
    BoxCollider* zone = Box("zone", {0, 0, 0}, {4, 1, 4}, true);
    SphereCollider* ball = Sphere("ball", {0, 3, 0}, 0.25f);
    ball->gameObject().AddComponent<Rigidbody>();
    Record(zone->gameObject());
    Steps(60);
    EXPECT_EQ(Count("zone.r Enter ball"), 1);
    EXPECT_EQ(Count("zone.r Exit ball"), 1);
    EXPECT_GT(Count("zone.r Stay ball"), 0);
    // A zone that acted as a solid would have held the ball at about 0.75, so ending below -1
    // shows that a trigger reports contacts without stopping the body.
    EXPECT_LT(ball->transform().position().y, -1.0f);
}

// The same scenario built in a fresh world, with unrelated allocations in between so that the
// objects land elsewhere in memory: the events must come out in the same order.
std::vector<std::string> RunCrowdScenario(int padding) {
    Scene scene;
    RoutineHost routines;
    FrameLoop loop(scene, routines);
    // Declared after the scene, so it is destroyed first, while the objects still exist.
    PhysicsWorld world;
    loop.AddSystem(world);
    std::vector<std::string> events;
    std::vector<std::unique_ptr<char[]>> spacers;
    std::vector<GameObject*> movers;
    for (int i = 0; i < 6; ++i) {
        // The blocks are kept until the function returns, so their memory cannot be handed to the
        // objects created later. A padding of 16 gives blocks of 16 to 96 bytes, 4096 gives 4096
        // to 24576.
        spacers.push_back(std::make_unique<char[]>(static_cast<std::size_t>(padding * (i + 1))));
        GameObject* zone = GameObject::Create("zone" + std::to_string(i));
        // Zones i and i + 3 share a position, for example zone0 and zone3 at x = 0. A mover thus
        // meets both in the same step, and their order cannot come from geometry.
        zone->transform().SetPosition({static_cast<float>(i % 3) * 1.5f, 0, 0});
        zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
        zone->AddComponent<TriggerRecorder>()->events = &events;
        GameObject* mover = GameObject::Create("mover" + std::to_string(i));
        mover->AddComponent<SphereCollider>()->SetRadius(0.4f);
        mover->AddComponent<TriggerRecorder>()->events = &events;
        movers.push_back(mover);
    }
    for (int frame = 0; frame < 40; ++frame) {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            // Poses depend on the frame and the index alone, so both runs see identical motion.
            // The movers are one radian apart in phase and swing between x = -0.5 and 3.5, across
            // all the zones.
            const float t = static_cast<float>(frame) * 0.1f + static_cast<float>(i);
            movers[i]->transform().SetPosition({1.5f + 2.0f * std::sin(t), 0, 0.5f * std::cos(t)});
        }
        loop.Frame(0.02f);
    }
    return events;
}

TEST(TriggerOrder, RepeatsAcrossRuns) {
    LogCapture log;
    const std::vector<std::string> first = RunCrowdScenario(16);
    const std::vector<std::string> second = RunCrowdScenario(4096);
    // Guards the comparison below: two empty or very short logs would be equal without proving
    // anything about order.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
}

TEST(PhysicsWorldLifetime, WithoutAWorldNothingIsSimulatedAndAWorldMayGoFirst) {
    LogCapture log;
    Scene scene;
    GameObject* lonely = GameObject::Create("lonely");
    lonely->AddComponent<BoxCollider>();
    auto* body = lonely->AddComponent<Rigidbody>();
    // Both components sit on the same object, yet no link is made between them because there was
    // no world when they were added.
    EXPECT_EQ(body->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    {
        PhysicsWorld world;
        EXPECT_EQ(PhysicsWorld::Current(), &world);
        GameObject* box = GameObject::Create("box");
        box->AddComponent<BoxCollider>();
        box->AddComponent<Rigidbody>();
        // One, not two: the collider of "lonely" was added before this world existed and is not
        // picked up afterwards.
        EXPECT_EQ(world.ColliderCount(), 1u);
        EXPECT_EQ(world.BodyCount(), 1u);
        EXPECT_NE(box->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    }
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    // The world went before its objects: they come down without it.
}

// Colliders that stand still come to rest and are no longer re-read every step: their pairs must
// go on exactly as if they were, and any change (pose, parent's pose, size, trigger flag) must be
// seen on the next step.
TEST_F(TriggerEventsTest, CollidersAtRestKeepReportingAndWakeOnAnyChange) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, glm::vec3(2.0f), true);
    SphereCollider* rock = Sphere("rock", {1.2f, 0, 0});
    SphereCollider* far = Sphere("far", {6, 0, 0});
    GameObject* holder = GameObject::Create("holder");
    far->transform().SetParent(&holder->transform(), true);
    Record(zone->gameObject());
    Record(far->gameObject());

    Steps(3 * PhysicsWorld::kStepsToRest);
    // The pair overlaps from the first step, which gives Enter; each of the remaining steps must
    // give a Stay, including those after the colliders came to rest.
    EXPECT_EQ(Count("zone.r Stay rock"), 3 * PhysicsWorld::kStepsToRest - 1);
    EXPECT_EQ(world.RestingCount(), 3u);

    // The zone's face is at x = 1 and the shrunken rock now reaches only down to 1.2 - 0.05 =
    // 1.15.
    rock->SetRadius(0.05f);  // shrinks out of reach while at rest
    Steps(1);
    EXPECT_EQ(Count("zone.r Exit rock"), 1);

    // The child's own local pose does not change; only its world position does, from x = 6 to 1. A
    // wake-up test that looked at the local pose alone would miss this.
    holder->transform().SetPosition({-5, 0, 0});  // the parent moves: far comes to the zone
    Steps(1);
    EXPECT_EQ(Count("zone.r Enter far"), 1);
    EXPECT_EQ(Count("far.r Enter zone"), 1);

    Steps(2 * PhysicsWorld::kStepsToRest);
    zone->SetIsTrigger(false);  // nothing left to report: the pair ends
    Steps(1);
    // Unlike disabling a collider, which drops the pair silently, clearing the trigger flag ends
    // it with an Exit.
    EXPECT_EQ(Count("zone.r Exit far"), 1);
    // The Enter fell in an earlier step, so all of the 2 * kStepsToRest steps count as Stay, and
    // the step after the flag change adds none.
    EXPECT_EQ(Count("zone.r Stay far"), 2 * PhysicsWorld::kStepsToRest);
}

// Standing colliders are not read at all: only the changes of their transforms (and of their
// ancestors, however the hierarchy changed since they came to rest) wake them.
TEST_F(TriggerEventsTest, StandingCollidersAreNotReadUntilTheirPlacingChanges) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, glm::vec3(2.0f), true);
    SphereCollider* rock = Sphere("rock", {6, 0, 0});
    GameObject* holder = Object("holder", {0, 0, 10});
    Record(zone->gameObject());
    Steps(2 * PhysicsWorld::kStepsToRest);
    EXPECT_EQ(world.AwakeCount(), 0u);
    EXPECT_EQ(world.RestingCount(), 2u);

    // Put under a holder while at rest: the new chain is watched once it rests again.
    rock->transform().SetParent(&holder->transform(), true);
    Steps(1);
    EXPECT_EQ(world.AwakeCount(), 1u);
    Steps(2 * PhysicsWorld::kStepsToRest);
    EXPECT_EQ(world.AwakeCount(), 0u);
    holder->transform().SetPosition({-5, 0, 10});  // carries the rock from (6, 0, 0) to (1, 0, 0)
    Steps(1);
    EXPECT_EQ(Count("zone.r Enter rock"), 1);

    // Moved and destroyed before the next step: nothing is left to read.
    Steps(2 * PhysicsWorld::kStepsToRest);
    holder->transform().SetPosition({-5, 0, 12});
    scene.DestroyImmediate(holder);
    Steps(1);
    EXPECT_EQ(Count("zone.r Exit rock"), 0);  // it left the world: no Exit
    EXPECT_EQ(world.TriggerPairCount(), 0u);
}

TEST_F(TriggerEventsTest, AKinematicBodyAtRestFallsWhenItStopsBeingKinematic) {
    BoxCollider* zone = Box("zone", {0, -2, 0}, {4, 1, 4}, true);
    SphereCollider* ball = Sphere("ball", {0, 1, 0}, 0.25f);
    auto* body = ball->gameObject().AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Record(zone->gameObject());
    Steps(2 * PhysicsWorld::kStepsToRest);
    EXPECT_EQ(world.AwakeCount(), 0u);

    body->SetIsKinematic(false);
    Steps(40);
    EXPECT_EQ(Count("zone.r Enter ball"), 1);
    EXPECT_LT(ball->transform().position().y, -2.0f);
}

}  // namespace
}  // namespace hex
