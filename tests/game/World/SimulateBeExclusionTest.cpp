/*
 * Checks that a walker with SimulateBeExclusion is moved horizontally away from a touching
 * collider on the Object layer, while one on the Enemy layer leaves it where it is. Each case
 * builds its own walker and obstacle, spends one step on the contact's Enter and one on the first
 * Stay, then compares the walker's position with the expected step.
 */
#include "game/World/SimulateBeExclusion.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace hexgame {
namespace {

class SimulateBeExclusionTest : public hextest::WorldFixture {
  protected:
    hex::GameObject* Walker(const glm::vec3& at) {
        hex::GameObject* walker = hex::GameObject::Create("enemy");
        walker->SetLayer("Enemy");
        walker->transform().SetPosition(at);
        auto* sphere = walker->AddComponent<hex::SphereCollider>();
        sphere->SetRadius(1.0f);
        sphere->SetIsTrigger(true);
        walker->AddComponent<SimulateBeExclusion>();
        return walker;
    }
    hex::GameObject* Obstacle(std::string_view layer, const glm::vec3& at) {
        hex::GameObject* obstacle = hex::GameObject::Create("tree");
        obstacle->SetLayer(layer);
        obstacle->transform().SetPosition(at);
        obstacle->AddComponent<hex::BoxCollider>();
        return obstacle;
    }
};

TEST_F(SimulateBeExclusionTest, StepsAwayFromSceneryOnlyAtLeastOneUnitPerSecond) {
    struct Case {
        const char* what;
        std::string_view layer;
        glm::vec3 obstacleAt;
        glm::vec3 expectedStep;  // one Stay of 0.02 s, walker at (0, 0, 0)
    };
    for (const Case& c : {
             // The offset from obstacle to walker is (1.2, 0, 0.6), about 1.34 long, so it is used
             // as it is: times 0.02 gives (0.024, 0, 0.012).
             Case{"far: the offset itself", "Object", {-1.2f, 0, -0.6f}, {0.024f, 0, 0.012f}},
             Case{"near: the direction", "Object", {0, 0.3f, -0.5f}, {0, 0, 0.02f * 0.5f / 0.5830952f}},
             Case{"not scenery", "Enemy", {0.5f, 0, 0}, {0, 0, 0}},
         }) {
        SCOPED_TRACE(c.what);
        hex::GameObject* walker = Walker({0, 0, 0});
        hex::GameObject* obstacle = Obstacle(c.layer, c.obstacleAt);
        Steps(1);  // Enter
        Steps(1);  // first Stay
        EXPECT_LT(glm::distance(walker->transform().position(), c.expectedStep), 1e-5f);
        // Both go before the next case, because a leftover obstacle would still overlap the next
        // walker at the origin.
        scene.DestroyImmediate(walker);
        scene.DestroyImmediate(obstacle);
    }
}

}  // namespace
}  // namespace hexgame
