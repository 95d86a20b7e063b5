// The ground: put under the snake head with a kinematic body, replaced on every build, and its
// tiles kept on the battlefield's cells however the head moves and turns.
#include <gtest/gtest.h>

#include <vector>

#include "SceneMgrFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/World/GroundLatticeProxy.h"

namespace hexgame::scenetest {
namespace {

class SceneMgrGroundTest : public SceneMgrFixture {
  protected:
    // Asked for anew at each use, because every build replaces the ground and a kept pointer would
    // refer to the old one.
    hex::Transform* Ground() { return scene().ground.Get(); }

    // Every tile stands on a cell centre (x and z) and the tiles do not turn.
    void ExpectTilesOnCells() {
        hex::Transform* tiles = Ground()->Find("tiles");
        ASSERT_NE(tiles, nullptr);
        // An exact comparison in world space: the tiles hang below the turning head, so their
        // rotation has to be set to identity, not just roughly countered.
        EXPECT_EQ(tiles->rotation(), glm::quat(1, 0, 0, 0));
        ASSERT_EQ(tiles->childCount(), 4);
        for (hex::Transform* tile : tiles->children()) {
            const glm::vec3 p = tile->position();
            // The index finds the cell a tile lies in, and the centre then shows whether it sits
            // in the middle of it.
            const auto [column, row] = field().Vector32Index(p);
            const glm::vec3 centre = Cell(column, row)->GetPosition();
            EXPECT_NEAR(p.x, centre.x, 1e-4f) << tile->gameObject().name();
            EXPECT_NEAR(p.z, centre.z, 1e-4f) << tile->gameObject().name();
        }
    }
};

TEST_F(SceneMgrGroundTest, TheGroundRidesOnTheHeadWithAKinematicBodyOnTheGroundLayer) {
    Start();
    ASSERT_NE(Ground(), nullptr);
    hex::GameObject& ground = Ground()->gameObject();
    EXPECT_EQ(ground.name(), "Ground_Fixture(Clone)");
    EXPECT_EQ(ground.LayerName(), "Ground");
    EXPECT_EQ(Ground()->parent(), &head());
    EXPECT_EQ(Ground()->localPosition(), glm::vec3(0.0f));
    EXPECT_NE(ground.GetComponent<hex::BoxCollider>(), nullptr);
    ASSERT_NE(ground.GetComponent<hex::Rigidbody>(), nullptr);
    // A kinematic body is not moved by gravity or contacts, so it follows the head's transform
    // alone.
    EXPECT_TRUE(ground.GetComponent<hex::Rigidbody>()->isKinematic());
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "Ground_Fixture(Clone)"));
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "设置地面跟随头部"));

    AddStepper();
    // Three headings of 90 steps, 1.8 s each. The last one is slanted, so the tiles are also
    // checked under a head turned off the grid axes.
    for (const glm::vec3 steer : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(-0.6f, 0, 0.8f)}) {
        PlayerInput::Instance().moveInput = steer;
        Steps(90);
        EXPECT_EQ(Ground()->parent(), &head());
        EXPECT_EQ(Ground()->position(), head().position());
        ExpectTilesOnCells();
    }
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
}

TEST_F(SceneMgrGroundTest, EveryBuildReplacesTheGroundAndKeepsWhatTheTemplateCarries) {
    Start();
    hex::Ref<hex::GameObject> first = &Ground()->gameObject();
    Build(SceneType::Scene_2);
    // Destroyed objects go only when the scene flushes them; before that the reference to the old
    // ground could still be set.
    hex::Scene::Current().FlushDestroyed();
    EXPECT_FALSE(first);
    hex::GameObject& ground = Ground()->gameObject();
    EXPECT_EQ(ground.name(), "Ground_Fixture_2(Clone)");
    // Collected as lists to count them: a second collider or body added beside the existing one
    // would pass a plain GetComponent check. The size 50 x 1 x 50 identifies the collider.
    std::vector<hex::BoxCollider*> boxes;
    std::vector<hex::Rigidbody*> bodies;
    ground.GetComponents(boxes);
    ground.GetComponents(bodies);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->size(), glm::vec3(50, 1, 50));
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_TRUE(bodies[0]->isKinematic());
    EXPECT_EQ(Ground()->parent(), &head());
}

TEST_F(SceneMgrGroundTest, WithoutASnakeHeadTheBuildStops) {
    // Init is called for the scene but not for the snake, so there is no head. The build has to
    // stop before placing the layout, which is why "Rock (1)" must be absent too.
    scene().Init();
    Build();
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "no snake head"));
    EXPECT_EQ(Ground(), nullptr);
    EXPECT_TRUE(scene().ObjInScene.empty());
    EXPECT_EQ(hex::Scene::Current().FindByPath("Rock (1)"), nullptr);
}

TEST_F(SceneMgrGroundTest, TheTilesAnchorOnTheNearestEvenColumnsCell) {
    struct Case {
        glm::vec3 point;
        int column, row;
    };
    // Neighbouring columns of this kind of hexagon grid are shifted by half a cell, so tiles laid
    // out around an even column fit the cells only around another even column. The expected
    // columns are therefore 0, 2, -2 and -4, also for points such as x = -7 and x = -13, which
    // both go to column -2.
    for (const Case& c :
         {Case{{0, 0, 0}, 0, 0}, Case{{2.9f, 0, 3.4f}, 0, 0}, Case{{7, 0, 1}, 0, 0}, Case{{13, 0, 7}, 2, 1},
          Case{{-7, 0, -8}, -2, -1}, Case{{-13, 0, -4}, -2, -1}, Case{{-19, 0, 20}, -4, 3}}) {
        const glm::vec3 anchor = GroundLatticeProxy::AnchorFor(c.point);
        const glm::vec3 centre = Cell(c.column, c.row)->GetPosition();
        EXPECT_EQ(anchor.x, centre.x) << c.point.x << "," << c.point.z;
        EXPECT_EQ(anchor.z, centre.z) << c.point.x << "," << c.point.z;
        EXPECT_EQ(anchor.y, c.point.y);
    }
}

}  // namespace
}  // namespace hexgame::scenetest
