/*
 * Drops missiles and checks the fall, its timing per level and the damage on landing. LaunchInit
 * places the bomb and its ground marker, LaunchUpdate moves the bomb and returns true once it has
 * landed, and LaunchStrike then deals the damage. The frame hook follows that order for whatever
 * missile the fixture owns; other tests call the steps themselves. Hits arrive through the base
 * fixture's recorder.
 */
#include "game/Enemies/Missile.h"

#include "ProjectileFixture.h"
#include "engine/visual/Animator.h"

namespace hexgame {
namespace {

constexpr float kDt = 0.02f;

class MissileTest : public hextest::ProjectileFixture {
  protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        hook->onUpdate = [this] {
            if (missile && missile->LaunchUpdate()) {
                missile->LaunchStrike();
                // The missile is released right after its strike, so an empty pointer tells the
                // test that it has landed, and later frames cannot strike again.
                missile.reset();
            }
        };
    }
    std::unique_ptr<LaunchCore> missile;
};

TEST_F(MissileTest, TheBombFallsStraightDownOntoTheMarkerInTheFallTime) {
    const glm::vec3 aim{3, 0, -2};
    auto strike = Missile().Clone();
    auto& bomb = static_cast<Missile&>(*strike);
    bomb.LaunchInit(aim);
    ASSERT_TRUE(bomb.MissileObj && bomb.DamageRangeObj);
    // The raw pointer is kept because the missile is gone after landing, while its object is only
    // deactivated and can still be checked.
    hex::GameObject* bombObj = bomb.MissileObj.Get();
    EXPECT_EQ(bombObj->transform().position(), aim + glm::vec3(0, 10, 0));
    EXPECT_EQ(bomb.DamageRangeObj->transform().position(), aim + glm::vec3(0, 0.3f, 0));
    EXPECT_EQ(bomb.damage, 100);
    missile = std::move(strike);
    RunFrames(50, kDt);  // half of the 2 s fall
    // The bomb falls evenly from 10 to the marker's 0.3, a drop of 9.7, so halfway through it is
    // at 5.15.
    EXPECT_NEAR(bombObj->transform().position().y, 0.3f + 9.7f * 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(bombObj->transform().position().x, aim.x);
    EXPECT_FLOAT_EQ(bombObj->transform().position().z, aim.z);
    // 99 frames are 1.98 s, still in the air; the two after them reach 2.02 s and pass the fall
    // time.
    RunFrames(49, kDt);
    EXPECT_TRUE(missile);
    EXPECT_FALSE(log.Contains(hex::LogLevel::Info, "Missile生效"));
    RunFrames(2, kDt);
    EXPECT_FALSE(missile);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "Missile生效"));
    EXPECT_FALSE(bombObj->activeSelf());
}

TEST_F(MissileTest, TheFallTimeAndTheMarkerSpeedFollowTheLevel) {
    struct Case {
        int level;
        float fall, markerSpeed;
    };
    // The marker speed is 4 divided by the fall time: 4 / 2 = 2, 4 / 1.333 = 3 and 4 / 1 = 4. The
    // animation thus shortens with the fall.
    for (const Case& c : {Case{0, 2.0f, 2.0f}, Case{5, 1.3333334f, 3.0f}, Case{10, 1.0f, 4.0f}}) {
        SCOPED_TRACE(c.level);
        BattleMgr::Instance().GameLVIndex = c.level;
        EXPECT_FLOAT_EQ(Missile::reactionTime(), c.fall);
        Missile bomb;
        bomb.LaunchInit({0, 0, 0});
        EXPECT_FLOAT_EQ(bomb.DamageRangeObj->GetComponentInChildren<hex::Animator>()->speed(), c.markerSpeed);
    }
}

TEST_F(MissileTest, EverySnakeColliderInsideTheBlastIsHitOnce) {
    hex::GameObject* head = Part("SnakeHead", {0, 0.5f, 0.5f});
    hex::GameObject* near = Part("SnakeBody", {0, 0.5f, -1.0f});
    hex::GameObject* next = Part("SnakeBody", {1.0f, 0.5f, -1.5f});
    Part("SnakeBody", {0, 0.5f, -6.0f});  // outside
    Part("Enemy", {1, 0.5f, 0});          // inside, not the snake
    Part("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // One frame lets the physics world take in the new colliders before the blast looks for them.
    RunFrames(1, kDt);
    Missile bomb;
    bomb.LaunchInit({0, 0, 0});
    bomb.LaunchStrike();
    // Asserted first, because the lines below index three entries. Six parts exist, and the
    // distant segment, the enemy and the ground must not appear.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].part, &head->transform());
    EXPECT_EQ(hits[1].part, &near->transform());
    EXPECT_EQ(hits[2].part, &next->transform());
    for (const Hit& hit : hits)
        EXPECT_EQ(hit.damage, 100);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "Missile击中蛇头"));
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "Missile击中蛇身"));
}

}  // namespace
}  // namespace hexgame
