/*
 * Checks that StripeRandomProxy gives each spawned patch its own horizontal scale and a turn in
 * whole degrees, and that a patch keeps its scale when it passes through the spawner's pool. The
 * component sits on the child "stripes", so that child is measured and not the patch's root.
 */
#include "game/World/StripeRandomProxy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"
#include "game/World/SingleCreatProxy.h"

namespace hexgame {
namespace {

class StripeRandomProxyTest : public hextest::WorldFixture {};

TEST_F(StripeRandomProxyTest, EachPatchGetsItsOwnSizeAndTurnOnceAndKeepsItInThePool) {
    hex::GameObject* patch = Template("Stripe");
    patch->AddComponent<SingleCreatProxy>();
    Child(*patch, "stripes")->AddComponent<StripeRandomProxy>();
    RandomCreatMgr& mgr = Spawner({patch});

    std::vector<hex::GameObject*> patches;
    // Nothing is given back during the loop, so 40 patches are out at the same time and each has
    // made its own draw.
    for (int i = 0; i < 40; ++i)
        patches.push_back(mgr.RandomObj({}, glm::quat(1, 0, 0, 0)).at(0));
    std::vector<glm::vec3> scales;
    for (hex::GameObject* object : patches) {
        hex::Transform& stripes = *object->transform().Find("stripes");
        const glm::vec3 scale = stripes.localScale();
        EXPECT_GE(scale.x, 3.0f);
        EXPECT_LE(scale.x, 6.0f);
        EXPECT_EQ(scale.y, 1.0f);
        EXPECT_GE(scale.z, 3.0f);
        EXPECT_LE(scale.z, 6.0f);
        const glm::vec3 euler = stripes.localEulerAngles();
        EXPECT_NEAR(euler.y, std::round(euler.y), 2e-3f);
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        scales.push_back(scale);
    }
    EXPECT_NE(scales[0], scales[1]);

    // Given back and handed out again, the first patch looks as it did.
    mgr.Recycle(patches[0]);
    hex::GameObject* again = mgr.GetObj("Stripe", {8, 0, 8}, glm::quat(1, 0, 0, 0));
    // The scale comparison proves something only if the pool returned this very object.
    ASSERT_EQ(again, patches[0]);
    EXPECT_EQ(again->transform().Find("stripes")->localScale(), scales[0]);
}

}  // namespace
}  // namespace hexgame
