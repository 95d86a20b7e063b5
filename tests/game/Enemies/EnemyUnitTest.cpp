// One enemy's behaviour: keeping its distance from the head, the attack cycle of each kind, and
// how often it reconsiders.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <memory>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/loop/Time.h"
#include "game/Enemies/ArrowEnemy.h"
#include "game/Enemies/BaseBullet.h"
#include "game/Enemies/LaserEnemy.h"

namespace hexgame::enemytest {
namespace {

enum class Kind { Archer, Laser };

class EnemyUnitTest : public EnemyFixture {
  protected:
    // An enemy of the kind at the given distance from the head along +x, ticked every frame.
    EnemyUnit& Place(Kind kind, float distance) {
        const glm::vec3 at = HeadPosition() + glm::vec3(distance, 0.0f, 0.0f);
        const glm::quat facing(1.0f, 0.0f, 0.0f, 0.0f);
        if (kind == Kind::Archer) {
            enemy = std::make_unique<ArrowEnemy>(at, facing);
        } else {
            enemy = std::make_unique<LaserEnemy>(at, facing);
        }
        // Clears whatever the animator recorded during construction, so that trigger counts cover
        // only what happens after placement.
        enemy->animator.Get()->ClearRecord();
        // Each Place call replaces the hook, so just the newest enemy is ticked. OnFrame runs
        // after Update and therefore sees the shots and reactions of the same frame.
        hook->onUpdate = [this] {
            enemy->Update();
            OnFrame();
        };
        return *enemy;
    }
    float Distance() { return glm::distance(enemy->unit.Get()->transform().position(), HeadPosition()); }

    // Records the times of shots and reactions as they happen.
    void OnFrame() {
        now += hex::Time::deltaTime();
        // A bullet list longer than the recorded times means a new shot. This relies on bullets
        // staying in the list during a run, since a removal would hide the next shot.
        if (enemies().bullets.size() > shots.size()) shots.push_back(now);
        // The timer is back at exactly zero only when the Update just run has reacted; in other
        // frames it holds the time waited so far.
        if (enemy->time == 0.0f) {
            reactions.push_back(now);
            // The wait read here is the one leading to the next reaction, so entry i - 1 belongs
            // to the gap before reaction i.
            reactionGaps.push_back(enemy->RandomReactionTime);
        }
    }

    void TearDown() override {
        // The hook goes first because its callback uses the enemy. Bullets and enemy are then
        // handed back before the base fixture is torn down.
        hook->onUpdate = nullptr;
        BaseBullet::RecycleAll(enemies().bullets);
        if (enemy) enemy->Refresh();
        EnemyFixture::TearDown();
    }

    std::unique_ptr<EnemyUnit> enemy;
    float now = 0.0f;
    std::vector<float> shots;
    std::vector<float> reactions;
    std::vector<float> reactionGaps;
};

TEST_F(EnemyUnitTest, EnemiesKeepTheirDistanceFromTheHead) {
    const struct {
        float distance;
        float after;  // distance after 0.5 s at 1 unit per second
        const char* trigger;
        bool facesHead;
    } cases[] = {{3.0f, 3.5f, "Run", false}, {12.0f, 11.5f, "Run", true}, {7.0f, 7.0f, "Idle", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        for (Kind kind : {Kind::Archer, Kind::Laser}) {
            Place(kind, c.distance);
            // Thirty frames are 0.5 s. The first reaction comes on the first frame and the next at
            // least 1 s later, so exactly one trigger is expected.
            RunFrames(30, kDt);
            EXPECT_NEAR(Distance(), c.after, 1e-3f);
            EXPECT_EQ(enemy->animator.Get()->TriggerCount(c.trigger), 1);
            const hex::Transform& self = enemy->unit.Get()->transform();
            const glm::vec3 toHead = HeadPosition() - self.position();
            // A positive dot product means that the head lies in the half space in front of the
            // enemy, so a retreating enemy has its back to it.
            EXPECT_EQ(glm::dot(self.forward(), toHead) > 0.0f, c.facesHead);
            // The object is handed back here because the next Place call drops this unit.
            enemy->Refresh();
        }
    }
}

TEST_F(EnemyUnitTest, AStandingEnemyShootsEveryWindUpPlusRecovery) {
    const struct {
        Kind kind;
        float preTime;
        float overTime;
    } cases[] = {{Kind::Archer, 1.033f, 0.7f}, {Kind::Laser, 0.5f, 0.7f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preTime);
        now = 0.0f;
        // Shot times and bullets must be emptied together, because OnFrame detects a shot by
        // comparing the two sizes.
        shots.clear();
        BaseBullet::RecycleAll(enemies().bullets);
        EnemyUnit& unit = Place(c.kind, 7.0f);
        EXPECT_FLOAT_EQ(unit.AttackPreTime, c.preTime);
        EXPECT_FLOAT_EQ(unit.AttackOverTime, c.overTime);
        // Eight seconds hold several full cycles of either kind: 1.733 s for the archer and 1.2 s
        // for the laser.
        RunFrames(60 * 8, kDt);
        ASSERT_GE(shots.size(), 3u);
        // The first shot: the reaction on the first frame stands, the wind-up starts with it.
        EXPECT_NEAR(shots[0], c.preTime + 2 * kDt, 1.5f * kDt);
        for (std::size_t i = 1; i < shots.size(); ++i) {
            const float gap = shots[i] - shots[i - 1];
            // A gap cannot be shorter than both phases together, but it may be longer, as each
            // phase ends on a whole frame.
            EXPECT_GE(gap, c.preTime + c.overTime - 1e-4f);
            EXPECT_LE(gap, c.preTime + c.overTime + 3 * kDt);
        }
        // The trigger fires when a wind-up starts, so one still running at the end has been
        // counted without having produced a shot.
        EXPECT_EQ(enemy->animator.Get()->TriggerCount("Attack"),
                  static_cast<int>(shots.size()) + (enemy->isInPreAtack ? 1 : 0));
        enemy->Refresh();
    }
}

TEST_F(EnemyUnitTest, ReactionsComeOnTheFirstFrameAndThenEveryOneToTwoSeconds) {
    Place(Kind::Archer, 7.0f);
    RunFrames(60 * 30, kDt);
    ASSERT_GE(reactions.size(), 16u);
    EXPECT_NEAR(reactions[0], kDt, 1e-5f);
    for (std::size_t i = 1; i < reactions.size(); ++i) {
        const float wait = reactionGaps[i - 1];
        EXPECT_GE(wait, 1.0f);
        EXPECT_LE(wait, 2.0f);
        // The timer must exceed the wait: the reaction comes in the first frame past it.
        EXPECT_GT(reactions[i] - reactions[i - 1], wait - 1e-4f);
        EXPECT_LE(reactions[i] - reactions[i - 1], wait + kDt + 1e-4f);
    }
}

TEST_F(EnemyUnitTest, AReactionThatWalksResetsTheAttackAndOneThatStandsKeepsIt) {
    EnemyUnit& unit = Place(Kind::Archer, 7.0f);
    // Twenty frames are 0.33 s, well inside the archer's wind-up of 1.033 s, so the attack is
    // under way but not yet fired.
    RunFrames(20, kDt);
    ASSERT_TRUE(unit.isInPreAtack);
    const float wound = unit.preTime;
    unit.DoReaction();  // still at 7: stands, the wind-up goes on
    EXPECT_TRUE(unit.isInPreAtack);
    EXPECT_FLOAT_EQ(unit.preTime, wound);

    // Two units is inside the distance at which an enemy backs off, so the next reaction must walk
    // and drop the wind-up.
    unit.unit.Get()->transform().SetPosition(HeadPosition() + glm::vec3(0.0f, 0.0f, 2.0f));
    unit.DoReaction();
    EXPECT_TRUE(unit.isInMove);
    EXPECT_FALSE(unit.isInPreAtack);
    EXPECT_EQ(unit.preTime, 0.0f);
    EXPECT_EQ(unit.overTime, 0.0f);
    // The enemy was put on the +z side, so moving away means +z; a dot product of 1 also requires
    // the direction to have unit length.
    EXPECT_NEAR(glm::dot(unit.moveDir, glm::vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace hexgame::enemytest
