/*
 * Checks the layer matrix that decides which trigger pairs exist, first alone through Parse and
 * Load, then inside a stepping physics world. A pair needs the consent of both layers, and a layer
 * without a list of its own consents to all. The world tests install a matrix in SetUp, place
 * overlapping colliders, step, and count the recorded Enter, Stay and Exit events.
 */
#include <gtest/gtest.h>

#include <string>

#include "PhysicsFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/TriggerLayers.h"

namespace hex {
namespace {

int L(const char* name) {
    return Layers::NameToLayer(name);
}

TEST(TriggerLayersParse, ListedLayersPairOnlyWithTheirListBothSidesConsenting) {
    const auto matrix = TriggerLayers::Parse(R"({"pairs": {
        "Mob": ["Default", "Hero"],
        "Hero": ["Default", "Mob", "Prop"],
        "Prop": ["Default"]}})",
                                             "test");
    ASSERT_TRUE(matrix.has_value());
    struct Case {
        const char *a, *b;
        bool pairs;
    };
    // Mob does not list itself, so two Mobs do not pair. Default and Unnamed have no lists and
    // pair freely, but Mob's list lacks Unnamed, and that one refusal is enough.
    for (const Case& c : {Case{"Mob", "Hero", true}, Case{"Hero", "Mob", true}, Case{"Mob", "Mob", false},
                          Case{"Mob", "Default", true}, Case{"Default", "Default", true},
                          Case{"Hero", "Prop", false},  // Hero names Prop, Prop does not name Hero
                          Case{"Prop", "Prop", false}, Case{"Default", "Unnamed", true},
                          Case{"Mob", "Unnamed", false}}) {
        EXPECT_EQ(matrix->Pairs(L(c.a), L(c.b)), c.pairs) << c.a << " - " << c.b;
    }
}

TEST(TriggerLayersParse, BadFilesAndEntriesLoseNothing) {
    for (const char* text : {"", "[1, 2]", R"({"pairs": 3})", R"({"other": {}})"}) {
        EXPECT_FALSE(TriggerLayers::Parse(text, "test").has_value()) << text;
    }
    // A bad list leaves its layer pairing with all; the good entries still count.
    const auto matrix = TriggerLayers::Parse(R"({"pairs": {"Mob": "Hero", "Rock": [7], "Prop": []}})", "test");
    ASSERT_TRUE(matrix.has_value());
    EXPECT_TRUE(matrix->Pairs(L("Mob"), L("Mob")));
    EXPECT_TRUE(matrix->Pairs(L("Rock"), L("Default")));
    // An empty list is a valid one that consents to nothing, so Prop is refused even though
    // Default accepts all.
    EXPECT_FALSE(matrix->Pairs(L("Prop"), L("Default")));
    EXPECT_TRUE(TriggerLayers::Load("no/such/matrix").AllPair());
}

class TriggerLayersWorldTest : public hextest::PhysicsFixture {
  protected:
    // Mob pairs only with Hero: Mob - Mob and Mob - Rock make no pairs.
    void SetUp() override {
        PhysicsFixture::SetUp();
        TriggerLayers layers;
        // One call rules a pair out in both orders; what is not set here keeps pairing, so Hero
        // still meets Mob and Rock.
        layers.Set(L("Mob"), L("Mob"), false);
        layers.Set(L("Mob"), L("Rock"), false);
        world.SetTriggerLayers(layers);
    }
    Collider* On(Collider* collider, const char* layer) {
        collider->gameObject().SetLayer(layer);
        Record(collider->gameObject());
        return collider;
    }
};

TEST_F(TriggerLayersWorldTest, RuledOutPairsAreNeverFoundMovingOrAtRest) {
    On(Box("mobA", {0, 0, 0}, glm::vec3(1.0f), true), "Mob");
    Collider* mobB = On(Sphere("mobB", {0.4f, 0, 0}, 0.5f, true), "Mob");
    On(Box("rock", {0, 0, 0.4f}, glm::vec3(1.0f), false), "Rock");
    On(Sphere("hero", {-0.4f, 0, 0}, 0.5f, true), "Hero");

    Steps(3 * PhysicsWorld::kStepsToRest);  // moving at first, then all at rest
    // At 0.3 the sphere is 0.7 from the hero, still under the radii's sum of 1.0, so their pair
    // goes on without an Exit.
    mobB->transform().SetPosition({0.3f, 0, 0});  // one moves again among resting ones
    Steps(2);

    const int steps = 3 * PhysicsWorld::kStepsToRest + 2;
    EXPECT_EQ(Count("mobA.r Enter hero"), 1);
    // The first step gives the Enter and each later one a Stay, resting or not, hence one less
    // than the steps.
    EXPECT_EQ(Count("mobA.r Stay hero"), steps - 1);
    EXPECT_EQ(Count("mobB.r Stay hero"), steps - 1);
    EXPECT_EQ(Count("rock.r Stay hero"), steps - 1);
    for (const std::string& event : events) {
        EXPECT_TRUE(event.find("hero") != std::string::npos) << event;
    }
    EXPECT_EQ(world.TriggerPairCount(), 3u);
}

TEST_F(TriggerLayersWorldTest, ALayerChangeAtRestIsSeenOnTheNextStep) {
    On(Box("mob", {0, 0, 0}, glm::vec3(1.0f), true), "Mob");
    Collider* other = On(Sphere("other", {0.4f, 0, 0}, 0.5f, true), "Hero");
    Steps(2 * PhysicsWorld::kStepsToRest);
    ASSERT_EQ(world.RestingCount(), 2u);

    // Nothing moves here, so only the layer change can end the pair of two resting colliders.
    other->gameObject().SetLayer("Mob");
    Steps(1);
    EXPECT_EQ(Count("mob.r Exit other"), 1);
    other->gameObject().SetLayer("Hero");
    Steps(1);
    // The first Enter came from the initial overlap, the second from the return to Hero.
    EXPECT_EQ(Count("mob.r Enter other"), 2);
}

TEST_F(TriggerLayersWorldTest, QueriesStillFindEveryLayer) {
    Box("mobA", {0, 0, 0}, glm::vec3(1.0f), true)->gameObject().SetLayer("Mob");
    Box("mobB", {0.2f, 0, 0}, glm::vec3(1.0f), true)->gameObject().SetLayer("Mob");
    Box("rock", {0, 0.2f, 0}, glm::vec3(1.0f), false)->gameObject().SetLayer("Rock");
    Steps(1);
    std::vector<Collider*> found;
    // Neither Mob - Mob nor Mob - Rock may pair in this world, yet the query returns all three:
    // only its own mask narrows it.
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.5f, found), 3);
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.5f, found, Layers::Mask("Mob")), 2);
}

}  // namespace
}  // namespace hex
