/*
 * Breaks a pooled crate with the snake head and follows it from intact model to flying fragments,
 * to rest on the ground and back through the pool. A test places the crate, touches it, parks the
 * head and lets time run; snapshots taken before the touch are what later states are compared
 * with. The last test runs the same cycle on a proxy that was given no parts.
 */
#include "game/World/BrokenProxy.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/core/Math.h"

namespace hexgame {
namespace {

class BrokenProxyTest : public hextest::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Spawner({BreakableTemplate()});
        Ground();
        head = Toucher();
    }

    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    // The poses are relative to piecesPartent, so two snapshots can be compared wherever the crate
    // was placed. They are copies and keep their values while physics moves the pieces. The order
    // is that of the children, and the tests rely on it matching posList and pieces index by
    // index.
    static std::vector<Pose> LocalPoses(const BrokenProxy& proxy) {
        std::vector<Pose> poses;
        for (hex::Transform* piece : proxy.piecesPartent->children())
            poses.push_back({piece->localPosition(), piece->localRotation()});
        return poses;
    }
    // Copies the velocities at the moment of the call. Read it straight after the touch to get the
    // bare impulse, before gravity and collisions change it.
    static std::vector<glm::vec3> Velocities(const BrokenProxy& proxy) {
        std::vector<glm::vec3> velocities;
        for (const hex::Ref<hex::Rigidbody>& body : proxy.rigidbodies)
            velocities.push_back(body->velocity());
        return velocities;
    }
    // The yaw of 30 degrees makes local and world poses of the fragments differ, so mixing up the
    // two spaces shows in the checks.
    BrokenProxy* PlaceCrate() {
        hex::GameObject* crate = spawner->GetObj("Crate", kAt, hex::Euler(0, 30, 0));
        return crate ? crate->GetComponent<BrokenProxy>() : nullptr;
    }

    static constexpr glm::vec3 kAt{0.0f, 0.0f, 0.0f};
    // One unit from the crate on the -z side, which is why the fragments are expected to fly along
    // +z.
    static constexpr glm::vec3 kHitFrom{0.0f, 0.0f, -1.0f};
    hex::GameObject* head = nullptr;
};

TEST_F(BrokenProxyTest, IntactUntilTouchedThenFragmentsFlyFallAndRestOnTheGround) {
    BrokenProxy* proxy = PlaceCrate();
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->OriObj->gameObject().activeSelf());
    EXPECT_FALSE(proxy->piecesPartent->gameObject().activeSelf());
    // Taken before the touch, because the pieces leave their rest pose as soon as they are
    // released.
    const std::vector<Pose> rest = LocalPoses(*proxy);

    Touch(*head, kHitFrom);
    // Exactly one entry: the broken object's instance ID, with true as its flag where a coin
    // reports false.
    ASSERT_EQ(world.severed,
              (std::vector<std::pair<std::int32_t, bool>>{{proxy->gameObject().GetInstanceID(), true}}));
    EXPECT_FALSE(proxy->OriObj->gameObject().activeSelf());
    EXPECT_TRUE(proxy->piecesPartent->gameObject().activeSelf());
    // ASSERT stops the test here if a list is short, since the loops below index pieces and
    // posList from 0 to 3.
    ASSERT_EQ(proxy->pieces.size(), 4u);
    ASSERT_EQ(proxy->posList.size(), 4u);
    ASSERT_EQ(proxy->AngleList.size(), 4u);
    // One index addresses the same fragment in posList, rigidbodies and boxColliders, so these
    // lists must stay in the same order.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(proxy->posList[i], rest[i].position);
        EXPECT_FALSE(proxy->rigidbodies[i]->isKinematic());
        EXPECT_TRUE(proxy->rigidbodies[i]->useGravity());
        EXPECT_TRUE(proxy->boxColliders[i]->enabled());
        // Blown away from the head: along +z, the side away from it.
        EXPECT_GT(proxy->rigidbodies[i]->velocity().z, 0.5f) << i;
    }

    Park(*head);
    // Long enough for the fragments to settle, yet short of the two second play-out. A longer wait
    // would pool the crate and put the fragments back before they are measured.
    Seconds(1.8f);
    for (std::size_t i = 0; i < 4; ++i) {
        const hex::Transform& piece = *proxy->pieces[i];
        // The rest pose is local while the piece's position is in world space, so it is converted
        // through the parent before the two are subtracted.
        const glm::vec3 start = proxy->piecesPartent->TransformPoint(rest[i].position);
        EXPECT_GT(piece.position().z - start.z, 0.5f) << i;
        // Resting on the ground's top (y = 0), not through it: half the edge of the fragment's
        // cube (the one added at the break is a unit cube).
        EXPECT_NEAR(piece.position().y, proxy->boxColliders[i]->size().y * 0.5f, 0.05f) << i;
        EXPECT_LT(glm::length(proxy->rigidbodies[i]->velocity()), 0.5f) << i;
    }
}

TEST_F(BrokenProxyTest, RecycledFragmentsReturnToTheirRestPoseAndBreakTheSameWayAgain) {
    BrokenProxy* proxy = PlaceCrate();
    const std::vector<Pose> rest = LocalPoses(*proxy);
    Touch(*head, kHitFrom);
    const std::vector<glm::vec3> firstImpulse = Velocities(*proxy);
    Park(*head);
    Seconds(2.0f);
    ASSERT_FALSE(proxy->gameObject().activeSelf());

    // Getting the same proxy back proves that the crate was reused. A fresh clone would pass the
    // rest pose checks below without having been restored.
    ASSERT_EQ(PlaceCrate(), proxy);
    EXPECT_TRUE(proxy->OriObj->gameObject().activeSelf());
    EXPECT_FALSE(proxy->piecesPartent->gameObject().activeSelf());
    EXPECT_TRUE(proxy->selfBoxTrigger->enabled());
    const std::vector<Pose> restored = LocalPoses(*proxy);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // Compared without a tolerance, so even a small drift that could add up over many reuses
        // fails.
        EXPECT_EQ(restored[i].position, rest[i].position) << i;
        EXPECT_EQ(restored[i].rotation, rest[i].rotation) << i;
        EXPECT_TRUE(proxy->rigidbodies[i]->isKinematic());
        EXPECT_TRUE(proxy->rigidbodies[i]->IsSleeping());
        EXPECT_EQ(proxy->rigidbodies[i]->angularDrag(), BrokenProxy::kRestAngularDrag);
        EXPECT_FALSE(proxy->boxColliders[i]->enabled());
    }

    Touch(*head, kHitFrom);
    // Equal velocities mean that nothing of the first break, neither pose nor motion, leaks into
    // the second, and that the impulse has no random part.
    EXPECT_EQ(Velocities(*proxy), firstImpulse);
    Park(*head);
    Seconds(2.0f);
    ASSERT_EQ(PlaceCrate(), proxy);
    const std::vector<Pose> again = LocalPoses(*proxy);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(again[i].position, rest[i].position) << i;
        EXPECT_EQ(again[i].rotation, rest[i].rotation) << i;
    }
}

TEST_F(BrokenProxyTest, WithoutItsPartsItSaysSoAndStillPlaysOut) {
    hex::GameObject* broken = SceneryRoot("Broken");
    // Added bare, with neither fragments nor an original model assigned. The error is logged at
    // creation, but contact, timer and recycling must still work.
    broken->AddComponent<BrokenProxy>();
    Spawner({broken});
    hex::GameObject* object = spawner->GetObj("Broken", kAt, glm::quat(1, 0, 0, 0));
    // Created before the pool names it.
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "Broken(Clone)碎片代理的碎片或者原始物体为空"));
    Touch(*head, kHitFrom);
    EXPECT_EQ(world.severed.size(), 1u);
    Park(*head);
    Seconds(2.0f);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(world.recycled.size(), 1u);
}

}  // namespace
}  // namespace hexgame
