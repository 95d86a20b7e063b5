/*
 * Checks that a barrel lies still until the head touches it, is then thrown by a blast, and comes
 * back to rest when it is pooled. The same body is read through the whole cycle, so its kinematic
 * flag, sleep state and velocity show the change both ways.
 */
#include "game/World/DestorySelfProxy.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace hexgame {
namespace {

class DestorySelfProxyTest : public hextest::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Spawner({KnockAwayTemplate()});
        head = Toucher();
    }
    hex::GameObject* head = nullptr;
};

TEST_F(DestorySelfProxyTest, RestsKinematicUntilTheHeadBlowsItAwayAndRestsAgainWhenPooled) {
    hex::GameObject* barrel = spawner->GetObj("Barrel", {4, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* proxy = barrel->GetComponent<DestorySelfProxy>();
    hex::Rigidbody* body = proxy->slefRigidbody.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    EXPECT_TRUE(body->IsSleeping());

    // Head 0.8 to the left: a blast of 7 falling off over 10 units pushes it along +x.
    Touch(*head, {3.2f, 0, 0});
    EXPECT_EQ(world.severed, (std::vector<std::pair<std::int32_t, bool>>{{barrel->GetInstanceID(), true}}));
    EXPECT_FALSE(body->isKinematic());
    const glm::vec3 push = body->velocity();
    // The barrel is at x = 4 and the head at 3.2, so the distance is 0.8 and the impulse 7 * (1 -
    // 0.08) = 6.44, divided by the mass to give a velocity.
    EXPECT_NEAR(push.x, 7.0f * (1.0f - 0.8f / 10.0f) / body->mass(), 1e-4f);
    EXPECT_NEAR(push.z, 0.0f, 1e-5f);

    Park(*head);
    Steps(10);
    EXPECT_GT(barrel->transform().position().x, 4.5f);

    Seconds(2.0f);
    EXPECT_FALSE(barrel->activeSelf());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(body->IsSleeping());
    // Speed left over from the blast would otherwise be carried into the next use of the barrel.
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace hexgame
