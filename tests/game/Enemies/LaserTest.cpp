/*
 * Flies laser bolts through a live physics world and checks their path, what stops them and the
 * flash they leave. Shoot takes a bolt from the pool, places it and adds it to the bullet list,
 * which the frame hook updates every frame. Damage comes back as BeAttack messages, which the base
 * fixture records in hits. The tests then compare the bolt, its list entry and those hits, and
 * recycle the bullets before the next case.
 */
#include "game/Enemies/Laser.h"

#include <glm/geometric.hpp>

#include "ProjectileFixture.h"
#include "game/World/FxProxy.h"

namespace hexgame {
namespace {

constexpr float kDt = 0.02f;

class LaserTest : public hextest::ProjectileFixture {
  protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        hook->onUpdate = [this] { BaseBullet::BulletsUpdate(bullets, 5.0f); };
    }

    Laser& Shoot(const glm::vec3& from, const glm::vec3& aim) {
        hex::GameObject* bolt = ObjectPool::Instance().Get("Laser_Red_Medium_Projectile");
        EXPECT_NE(bolt, nullptr);
        // The position has to be set before the Laser is built: its constructor gets only the
        // object and the aim, so the start of the flight line must come from the object.
        bolt->transform().SetPosition(from);
        bullets.push_back(std::make_unique<Laser>(bolt, aim));
        // The reference survives growth of the vector, as the bolt itself is held by a unique_ptr,
        // but it ends when the list drops that entry.
        return static_cast<Laser&>(*bullets.back());
    }

    std::vector<std::unique_ptr<BaseBullet>> bullets;
};

TEST_F(LaserTest, ABoltFliesLevelAtEightTimesTheHorizontalPartOfItsDirection) {
    // The offset (4, 3, 0) has length 5, so the normalized x part is 0.8. At speed 8 that gives
    // 6.4 units in the 50 frames of 0.02 s, with the height unchanged.
    Laser& bolt = Shoot({0, 1, 0}, {4, 4, 0});  // 3 up, 4 across
    EXPECT_FLOAT_EQ(bolt.time, 0.0f);
    RunFrames(50, kDt);
    const glm::vec3 at = bolt.Trans->position();
    EXPECT_NEAR(at.x, 6.4f, 1e-3f);
    EXPECT_FLOAT_EQ(at.y, 1.0f);
    EXPECT_NEAR(glm::length(bolt.Trans->forward() - glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(LaserTest, OnlyTheSnakeStopsABolt) {
    struct Case {
        const char* layer;
        bool stops;
    };
    const Case cases[] = {
        {"SnakeBody", true}, {"SnakeHead", true}, {"Ground", false}, {"Object", false}, {"Enemy", false}};
    // Level index 1 adds one step of 5 to the base damage of 10, which is the 15 expected below.
    BattleMgr::Instance().GameLVIndex = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        hits.clear();
        hex::GameObject* target = Part(c.layer, {0, 1, 0});
        // The bolt starts inside the target, so the contact happens within the two frames run
        // here.
        Laser& bolt = Shoot({0, 1, 0}, {0, 1, 8});
        RunFrames(2, kDt);
        EXPECT_EQ(bolt.isStopMove, c.stops);
        EXPECT_EQ(bolt.Obj->activeSelf(), !c.stops);
        EXPECT_EQ(bolt.boxCollider->enabled(), !c.stops);
        ASSERT_EQ(hits.size(), c.stops ? 1u : 0u);
        if (c.stops) {
            EXPECT_EQ(hits[0].part, &target->transform());
            EXPECT_EQ(hits[0].damage, 15);
            // The dark bolt waits in the list until its lifetime is over.
            EXPECT_EQ(bullets.size(), 1u);
        }
        BaseBullet::RecycleAll(bullets);
        // The target stands where the next case starts its bolt, so it must be gone first; the
        // extra frame lets the removal take effect.
        scene.Destroy(target);
        RunFrames(1, kDt);
    }
}

TEST_F(LaserTest, TheImpactFlashPointsOutOfTheSideThatWasHit) {
    struct Case {
        float yaw;
        float side;  // +1 on the part's right, -1 on its left
    };
    const Case cases[] = {{0, 1}, {0, -1}, {90, 1}, {90, -1}, {210, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " side " << c.side);
        hits.clear();
        hex::GameObject* part = Part("SnakeBody", {2, 0, 1});
        part->transform().SetEulerAngles({0, c.yaw, 0});
        // The part's own right axis turns with its yaw: at 90 degrees it is -z, so the side that
        // was hit cannot be judged by world x.
        const glm::vec3 outward = part->transform().right() * c.side;
        // Half a unit out lies on the side face of the unit box. The small shift in height and
        // depth checks that the flash direction follows the side and not the exact point.
        const glm::vec3 hitPoint = part->transform().position() + outward * 0.5f + glm::vec3(0, 0.2f, 0.1f);
        Laser& bolt = Shoot({0, 1, -8}, {2, 1, 1});
        // Called directly without running frames, so the flash and the single hit come from this
        // call and not from a collision.
        bolt.AttackEffect(&part->transform(), hitPoint);

        ASSERT_EQ(part->transform().childCount(), 1);
        hex::Transform& flash = *part->transform().GetChild(0);
        EXPECT_EQ(flash.gameObject().name(), "Laser_Red_Medium_Impact(Clone)");
        EXPECT_NEAR(glm::length(flash.position() - hitPoint), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(flash.forward() - outward), 0.0f, 1e-3f);
        EXPECT_NEAR(flash.lossyScale().x, 3.0f, 1e-4f);
        EXPECT_NE(flash.gameObject().GetComponent<FxProxy>(), nullptr);
        EXPECT_EQ(hits.size(), 1u);
        BaseBullet::RecycleAll(bullets);
        scene.Destroy(part);
        RunFrames(1, kDt);
    }
}

}  // namespace
}  // namespace hexgame
