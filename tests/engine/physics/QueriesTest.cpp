/*
 * Checks the questions a game may ask of the physics world: which colliders a sphere overlaps, the
 * closest point on a collider, and its bounds. Most tests place targets far apart and probe just
 * inside and just outside a contact distance worked out by hand. Others change scale, layer,
 * enabled state or position between queries, to show that the answer follows the current state of
 * the scene and not that of the last step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace hex {
namespace {

class QueriesTest : public hextest::PhysicsFixture {
  protected:
    // Says only whether the wanted collider is among the hits; others may be there too. The result
    // vector is reused between calls, so this depends on the query replacing its old contents: a
    // leftover hit would break the checks that expect false.
    bool Finds(const glm::vec3& center, float radius, const Collider* wanted,
               std::uint32_t mask = Physics::kAllLayers) {
        Physics::OverlapSphere(center, radius, results, mask);
        return std::find(results.begin(), results.end(), wanted) != results.end();
    }
    std::vector<Collider*> results;
};

TEST_F(QueriesTest, OverlapSphereCountsTouchingButNotJustOutside) {
    const float root2 = std::sqrt(2.0f);
    struct Case {
        const char* what;
        glm::vec3 center;
        float touchingRadius;
    };
    // Targets: sphere r 1 at x = 0, box 2x2x2 at z = 10, capsule r 0.5 height 3 (core y -1..1)
    // at z = 20, box 2x2x2 turned 45 degrees about y at z = 30.
    Collider* sphere = Sphere("sphere", {0, 0, 0}, 1.0f);
    Collider* box = Box("box", {0, 0, 10}, glm::vec3(2.0f));
    Collider* capsule = Capsule("capsule", {0, 0, 20}, 0.5f, 3.0f);
    Collider* turned = Box("turned", {0, 0, 30}, glm::vec3(2.0f));
    // Turned about its own centre, the box points a corner along x that reaches root2 instead of
    // 1.
    turned->transform().SetRotation(Euler(0, 45, 0));
    // Each radius is the distance from the probe to the nearest point of its target. The point (2,
    // 2, 0) is 2 x root2 from the sphere's centre, less its radius of 1. The capsule's top is at y
    // = 1.5, which is 2 below 3.5. The turned corner is at x = root2, 1 short of the probe.
    const std::pair<Case, Collider*> cases[] = {
        {{"sphere side", {3, 0, 0}, 2.0f}, sphere},
        {{"sphere diagonal", {2, 2, 0}, 2.0f * root2 - 1.0f}, sphere},
        {{"box face", {2.5f, 0, 10}, 1.5f}, box},
        {{"box edge", {2, 2, 10}, root2}, box},
        {{"box corner", {2, 2, 12}, std::sqrt(3.0f)}, box},
        {{"capsule side", {1.5f, 0, 20}, 1.0f}, capsule},
        {{"capsule cap", {0, 3.5f, 20}, 2.0f}, capsule},
        {{"turned box corner", {root2 + 1.0f, 0, 30}, 1.0f}, turned},
    };
    for (const auto& [c, target] : cases) {
        EXPECT_TRUE(Finds(c.center, c.touchingRadius, target)) << c.what << " touching";
        EXPECT_TRUE(Finds(c.center, c.touchingRadius + 0.01f, target)) << c.what << " overlapping";
        EXPECT_FALSE(Finds(c.center, c.touchingRadius - 0.01f, target)) << c.what << " just outside";
    }
}

TEST_F(QueriesTest, OverlapSphereFollowsScaleLayersTriggersAndActivity) {
    GameObject* parent = Object("parent", {0, 0, 0});
    parent->transform().SetLocalScale(glm::vec3(2.0f));
    BoxCollider* scaled = Box("scaled", {0, 0, 0});  // 1 x 1 x 1, 2 x 2 x 2 in the world
    // Passing false keeps the local values, so the parent's scale takes effect and the half width
    // becomes 1. A probe at x = 1.5 then touches at radius 0.5 but not at 0.49.
    scaled->transform().SetParent(&parent->transform(), false);
    EXPECT_TRUE(Finds({1.5f, 0, 0}, 0.5f, scaled));
    EXPECT_FALSE(Finds({1.5f, 0, 0}, 0.49f, scaled));

    // A trigger on purpose: overlap queries report triggers as well as solid colliders.
    SphereCollider* enemy = Sphere("enemy", {10, 0, 0}, 0.5f, true);
    enemy->gameObject().SetLayer("Enemy");
    EXPECT_TRUE(Finds({10, 0, 0}, 0.1f, enemy, Layers::Mask("Enemy")));
    EXPECT_FALSE(Finds({10, 0, 0}, 0.1f, enemy, Layers::Mask("Ground")));
    EXPECT_TRUE(Finds({10, 0, 0}, 0.1f, enemy, Layers::Mask("Ground") | Layers::Mask("Enemy")));

    enemy->SetEnabled(false);
    EXPECT_FALSE(Finds({10, 0, 0}, 0.1f, enemy));
    // Switched on again so that the last check depends on the inactive object alone.
    enemy->SetEnabled(true);
    enemy->gameObject().SetActive(false);
    EXPECT_FALSE(Finds({10, 0, 0}, 0.1f, enemy));
}

TEST_F(QueriesTest, OverlapSphereSeesCurrentPosesAndReportsInRegistrationOrder) {
    // Filled in creation order, which is the order the query is expected to report.
    std::vector<Collider*> made;
    for (int i = 0; i < 5; ++i)
        made.push_back(Sphere("s" + std::to_string(i), {static_cast<float>(i) * 0.1f, 0, 0}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f), made);  // before any step
    Steps(1);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f), made);

    // Moved a little since the step (as things move between steps): tested where it is now.
    made[2]->transform().SetPosition({0.2f, 0, 0.75f});
    // From the origin the moved sphere's surface is about 0.28 away, out of reach of 0.2, while
    // its old place would have been hit. The next probe is the reverse: it hits the new place and
    // would miss the old one.
    EXPECT_FALSE(Finds({0, 0, 0}, 0.2f, made[2]));
    EXPECT_TRUE(Finds({0.2f, 0, 0.95f}, 0.05f, made[2]));

    made[1]->transform().SetPosition({50, 0, 0});  // teleported: seen after a sync
    // Needed for the long jump: the query below is only expected to find the sphere once the world
    // has taken in its new position.
    Physics::SyncTransforms();
    EXPECT_TRUE(Finds({50, 0, 0}, 0.5f, made[1]));
}

TEST_F(QueriesTest, OverlapSphereOverAGroundAndNoWorld) {
    BoxCollider* ground = Box("ground", {0, -0.5f, 0}, {2000, 1, 2000});
    Steps(1);
    EXPECT_TRUE(Finds({900, 0.5f, -900}, 0.5f, ground));
    // The origin lies on the top of the ground, so a valid sphere there would hit. A negative
    // radius or a NaN centre has to give an empty result.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, -1.0f).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({NAN, 0, 0}, 1.0f).size(), 0u);
}

TEST_F(QueriesTest, ClosestPointAndBounds) {
    BoxCollider* box = Box("box", {0, 0, 0}, {2, 2, 2});
    box->transform().SetRotation(Euler(0, 45, 0));
    SphereCollider* sphere = Sphere("sphere", {10, 0, 0}, 1.0f);
    // The offset moves the collider and not the object, so the sphere's centre is at (10, 1, 0).
    sphere->SetCenter({0, 1, 0});
    CapsuleCollider* capsule = Capsule("capsule", {20, 0, 0}, 0.5f, 3.0f, CapsuleCollider::kAxisX);

    struct Case {
        const char* what;
        Collider* collider;
        glm::vec3 point, expected;
    };
    const float root2 = std::sqrt(2.0f);
    // A point inside a collider comes back unchanged; one outside lands on the surface. The
    // capsule lies along x with its core from 19 to 21, so beyond its end the answer is 21 + 0.5 =
    // 21.5, and over its middle it is 0.5 above the core.
    for (const Case& c : {
             Case{"inside box", box, {0.2f, 0.3f, 0}, {0.2f, 0.3f, 0}},
             Case{"above box", box, {0, 5, 0}, {0, 1, 0}},
             Case{"past turned corner", box, {3, 0, 0}, {root2, 0, 0}},
             Case{"beside sphere", sphere, {13, 1, 0}, {11, 1, 0}},
             Case{"inside sphere", sphere, {10.5f, 1, 0}, {10.5f, 1, 0}},
             Case{"beyond capsule end", capsule, {25, 0, 0}, {21.5f, 0, 0}},
             Case{"over capsule middle", capsule, {20.5f, 4, 0}, {20.5f, 0.5f, 0}},
         }) {
        const glm::vec3 got = c.collider->ClosestPoint(c.point);
        EXPECT_NEAR(glm::distance(got, c.expected), 0.0f, 1e-4f) << c.what;
    }

    const Bounds boxBounds = box->bounds();
    // Bounds are aligned with the world axes, so a 2 wide box turned by 45 degrees needs root2 on
    // each side in x, while its height is unaffected.
    EXPECT_NEAR(boxBounds.extents.x, root2, 1e-5f);
    EXPECT_NEAR(boxBounds.extents.y, 1.0f, 1e-5f);
    const Bounds capsuleBounds = capsule->bounds();
    EXPECT_NEAR(capsuleBounds.extents.x, 1.5f, 1e-5f);
    EXPECT_NEAR(capsuleBounds.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(sphere->bounds().center.y, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace hex
