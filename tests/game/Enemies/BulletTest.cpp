/*
 * Shoots arrows and steps them in ticks of 0.01 s, checking their arc, what they stick in and when
 * they go back to the pool. Shoot takes an arrow from the ObjectPool, places it and wraps it in a
 * Bullet owned by the bullets vector. From then on the frame hook runs BaseBullet::BulletsUpdate
 * over that vector, which also removes arrows whose time is up. Touches come from the physics
 * step, and reported damage is read from hits.
 */
#include "game/Enemies/Bullet.h"

#include <glm/geometric.hpp>

#include "ProjectileFixture.h"

namespace hexgame {
namespace {

constexpr float kDt = 0.01f;
// An arrow's clock starts at its flight time, not at zero, and the arrow is recycled when it
// reaches this limit. Eight units out means a start at 1 s and 4 s of life; forty units means a
// start at 5 s and removal on the first tick.
constexpr float kMaxTime = 5.0f;
constexpr const char* kArrowPool = "Arrow(Clone)";

class BulletTest : public hextest::ProjectileFixture {
  protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        // The base SetUp has to run first, since it provides the hook.
        hook->onUpdate = [this] { BaseBullet::BulletsUpdate(bullets, kMaxTime); };
    }

    Bullet& Shoot(const glm::vec3& from, const glm::vec3& aim) {
        hex::GameObject* arrow = ObjectPool::Instance().Get("Arrow");
        EXPECT_NE(arrow, nullptr);
        // The arrow is placed before the Bullet is built because the constructor works out time
        // and speed from this position to the aim.
        arrow->transform().SetPosition(from);
        bullets.push_back(std::make_unique<Bullet>(arrow, aim));
        // The reference survives growth of the vector, as the Bullet lives on the heap, but not
        // the recycling of the arrow.
        return static_cast<Bullet&>(*bullets.back());
    }
    static glm::vec3 Where(const Bullet& arrow) { return arrow.Trans->position(); }

    std::vector<std::unique_ptr<BaseBullet>> bullets;
};

TEST_F(BulletTest, TheArcComesDownOnTheAimPointAfterTheFlightTime) {
    struct Case {
        glm::vec3 from, aim;
    };
    // A level shot, one downwards and one upwards. The last is 8 units long with a direction y of
    // 0.6, so T is 1 s and V.y is 7.5 + 4.8 = 12.3.
    const Case cases[] = {
        {{0, 0, 0}, {8, 0, 0}},
        {{2, 1.5f, -1}, {2, 0, 3}},
        {{-3, 0, 0}, {-3, 4.8f, 6.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "aim " << c.aim.x << "," << c.aim.y << "," << c.aim.z);
        bullets.clear();
        Bullet& arrow = Shoot(c.from, c.aim);
        // The speed along the line is 8 units per second. Half of gravity 15 times T is added
        // upwards, which cancels the fall over the whole flight.
        const float T = glm::length(c.aim - c.from) * 0.125f;
        EXPECT_FLOAT_EQ(arrow.time, T);
        EXPECT_FLOAT_EQ(arrow.V.y, T * 15.0f * 0.5f + glm::normalize(c.aim - c.from).y * 8.0f);
        RunFrames(static_cast<int>(std::lround(T / kDt)), kDt);
        // Per-frame stepping lands g x T x dt / 2 high at most.
        EXPECT_NEAR(glm::length(Where(arrow) - c.aim), 0.0f, 15.0f * T * kDt);
    }
}

TEST_F(BulletTest, AnArrowEightUnitsOutPeaksHalfwayAndIsRecycledFourSecondsAfterTheShot) {
    Bullet& arrow = Shoot({0, 0, 0}, {8, 0, 0});
    EXPECT_FLOAT_EQ(arrow.V.y, 7.5f);
    RunFrames(50, kDt);
    // After 0.5 s the height is 7.5 x 0.5 - 7.5 x 0.25 = 1.875, the top of the arc.
    EXPECT_NEAR(Where(arrow).y, 1.875f, 0.05f);
    EXPECT_NEAR(Where(arrow).x, 4.0f, 1e-3f);
    RunFrames(345, kDt);  // 3.95 s after the shot
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(ObjectPool::Instance().IdleCount(kArrowPool), 0u);
    RunFrames(6, kDt);
    EXPECT_TRUE(bullets.empty());
    EXPECT_EQ(ObjectPool::Instance().IdleCount(kArrowPool), 1u);
}

TEST_F(BulletTest, AnArrowAimedFortyUnitsOutIsRecycledOnItsFirstTick) {
    Shoot({0, 0, 0}, {40, 0, 0});
    RunFrames(1, kDt);
    EXPECT_TRUE(bullets.empty());
    EXPECT_EQ(ObjectPool::Instance().IdleCount(kArrowPool), 1u);
}

TEST_F(BulletTest, WhatAnArrowTouchesDecidesByTheLayer) {
    struct Case {
        const char* layer;
        bool sticks, reports, shadow;
    };
    const Case cases[] = {
        {"SnakeBody", true, true, false}, {"SnakeHead", true, true, false}, {"Ground", true, false, true},
        {"Object", false, false, false},  {"Enemy", false, false, false},
    };
    BattleMgr::Instance().GameLVIndex = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        hits.clear();
        // The target stands where the arrow starts, so they overlap from the first physics step.
        hex::GameObject* target = Part(c.layer, {0, 1, 0});
        Bullet& arrow = Shoot({0, 1, 0}, {8, 1, 0});
        RunFrames(2, kDt);
        EXPECT_EQ(arrow.isStopMove, c.sticks);
        // Switching the collider off on sticking keeps a stuck arrow from reporting again.
        EXPECT_EQ(arrow.boxCollider->enabled(), !c.sticks);
        EXPECT_EQ(arrow.shadow->activeSelf(), c.shadow);
        const bool inSnake = c.sticks && c.reports;
        // Only a snake part becomes the parent, and only there does the trail go out. In the
        // ground the arrow keeps its trail and gets its shadow.
        EXPECT_EQ(arrow.Trans->parent() == &target->transform(), inSnake);
        EXPECT_EQ(arrow.trail->activeSelf(), !inSnake);
        ASSERT_EQ(hits.size(), c.reports ? 1u : 0u);
        if (c.reports) {
            EXPECT_EQ(hits[0].part, &target->transform());
            EXPECT_EQ(hits[0].damage, 20);  // 10 + 5 x level index 2
        }
        const glm::vec3 before = Where(arrow);
        RunFrames(5, kDt);
        EXPECT_EQ(Where(arrow) == before, c.sticks);
        EXPECT_EQ(hits.size(), c.reports ? 1u : 0u);  // one report at most
        // Recycled before the target is destroyed, because a stuck arrow is its child and would be
        // destroyed with it.
        BaseBullet::RecycleAll(bullets);
        scene.Destroy(target);
        RunFrames(1, kDt);
    }
}

TEST_F(BulletTest, AnArrowThroughSceneryStillSticksInTheGroundBeyond) {
    Part("Object", {0.5f, 0.5f, 0});
    Part("Ground", {9, -0.5f, 0}, {6, 1, 4});  // top at y = 0 from x = 6 on
    Bullet& arrow = Shoot({0, 0.5f, 0}, {8, 0, 0});
    // After 0.4 s the arrow is near x = 3.2, past the scenery at 0.5 and still short of the
    // ground.
    RunFrames(40, kDt);
    EXPECT_FALSE(arrow.isStopMove);
    RunFrames(80, kDt);
    ASSERT_TRUE(arrow.isStopMove);
    EXPECT_TRUE(arrow.shadow->activeSelf());
    EXPECT_NEAR(arrow.shadow->transform().eulerAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(Where(arrow).x, 8.0f, 0.6f);
    EXPECT_TRUE(hits.empty());
}

TEST_F(BulletTest, AnArrowStuckInASegmentMovesWithItAndLeavesItWhenRecycled) {
    hex::GameObject* segment = Part("SnakeBody", {0, 1, 0});
    Bullet& arrow = Shoot({0, 1, 0}, {8, 1, 0});
    RunFrames(2, kDt);
    ASSERT_TRUE(arrow.isStopMove);
    const glm::vec3 stuckAt = Where(arrow);
    segment->transform().SetPosition({3, 1, 2});
    EXPECT_NEAR(glm::length(Where(arrow) - (stuckAt + glm::vec3(3, 0, 2))), 0.0f, 1e-4f);
    // Taken out now, since recycling removes the Bullet and leaves the arrow reference dangling.
    hex::GameObject* object = arrow.Obj.Get();
    BaseBullet::RecycleAll(bullets);
    EXPECT_EQ(object->transform().parent(), ObjectPool::Instance().PoolTrans());
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(segment->transform().childCount(), 0);
}

}  // namespace
}  // namespace hexgame
