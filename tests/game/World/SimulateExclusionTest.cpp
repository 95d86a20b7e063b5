/*
 * Checks that a trigger with SimulateExclusion pushes visitors of different layers away from its
 * centre, horizontally and in proportion to their offset from it. Two visitors are measured over a
 * single Stay, then one is followed until it has left the box and must come to rest.
 */
#include "game/World/SimulateExclusion.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace hexgame {
namespace {

class SimulateExclusionTest : public hextest::WorldFixture {
  protected:
    hex::GameObject* Pusher(const glm::vec3& at) {
        hex::GameObject* pusher = hex::GameObject::Create("pusher");
        pusher->transform().SetPosition(at);
        auto* box = pusher->AddComponent<hex::BoxCollider>();
        box->SetSize({6, 2, 6});
        box->SetIsTrigger(true);
        pusher->AddComponent<SimulateExclusion>();
        return pusher;
    }
    hex::GameObject* Visitor(std::string_view layer, const glm::vec3& at) {
        hex::GameObject* visitor = hex::GameObject::Create("visitor");
        visitor->SetLayer(layer);
        visitor->transform().SetPosition(at);
        visitor->AddComponent<hex::SphereCollider>()->SetRadius(0.2f);
        return visitor;
    }
};

TEST_F(SimulateExclusionTest, PushesAnyLayerOutwardByItsHorizontalOffsetPerStep) {
    Pusher({1, 0, 1});
    hex::GameObject* enemy = Visitor("Enemy", {2, 0.5f, 3});
    hex::GameObject* head = Visitor("SnakeHead", {0, 0.5f, 1});
    Steps(1);  // Enter
    // Read after the Enter step, so that the difference below is the work of one Stay alone.
    const glm::vec3 enemyBefore = enemy->transform().position();
    const glm::vec3 headBefore = head->transform().position();
    Steps(1);  // Stay: offset (1, 2) and (-1, 0), times 0.02, no vertical part
    EXPECT_LT(glm::distance(enemy->transform().position(), enemyBefore + glm::vec3(0.02f, 0, 0.04f)), 1e-5f);
    EXPECT_LT(glm::distance(head->transform().position(), headBefore + glm::vec3(-0.02f, 0, 0)), 1e-5f);

    // The push grows the offset by 2% a step, so z goes from 2 past 3.2 (half the box plus the
    // sphere's radius) in about 24 steps; 200 leave ample room.
    Steps(200);
    EXPECT_GT(glm::distance(glm::vec2(enemy->transform().position().x, enemy->transform().position().z),
                            glm::vec2(1, 1)),
              3.0f);  // pushed out of the trigger, then left alone
    const glm::vec3 settled = enemy->transform().position();
    Steps(5);
    EXPECT_EQ(enemy->transform().position(), settled);
}

}  // namespace
}  // namespace hexgame
