/*
 * Checks how the snake is built, saved, cleared, restarted and rebuilt from its key-value store.
 * The tests either play a snake and call SaveSnakeData, or write levels, hit points, path and
 * speed straight under PlayerMgr's keys. They then build with Init or StartOverOnSameStore and
 * compare the result with copied or hand-computed values. The managers are singletons and a
 * rebuild replaces the live state, so whatever has to survive one is copied out first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "SnakeFixture.h"
#include "engine/core/Math.h"
#include "game/Snake/CameraMgr.h"

namespace hexgame::snaketest {
namespace {

// The list helpers return copies, not views of the live snake, so a result taken before a rebuild
// can be compared with one taken after it.
class LifeCycleTest : public SnakeFixture {
  protected:
    float Yaw(const hex::Transform& t) { return hex::EulerAngles(t.rotation()).y; }

    std::vector<int> HitPoints() {
        std::vector<int> hps;
        for (const auto& torso : snake().Exorcisms)
            hps.push_back(torso->Hp);
        return hps;
    }
    // Walks from the newest node to the oldest: index 0 is the head's position and index 1 the
    // node just behind it. The save test depends on this order to work out the heading.
    std::vector<glm::vec3> PathPoints() {
        std::vector<glm::vec3> points;
        for (const PathNode* node = snake().inputs.First(); node != nullptr; node = node->next)
            points.push_back(node->value);
        return points;
    }
    std::vector<glm::vec3> SegmentPositions() {
        std::vector<glm::vec3> positions;
        for (const auto& torso : snake().Exorcisms)
            positions.push_back(torso->Trans->position());
        return positions;
    }
};

TEST_F(LifeCycleTest, AnEmptyStoreBuildsAFreshSnake) {
    snake().Init();
    hex::Transform* head = snake().SnakeHead();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->position(), PlayerMgr::kFreshHeadPosition);
    EXPECT_NEAR(Yaw(*head), 0.0f, 1e-4f);
    EXPECT_EQ(PlayerInput::Instance().moveInput, glm::vec3(0, 0, 1));
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1}));
    // The head starts at z = -5 and path nodes lie 0.08 apart at speed 4. A level-1 half length of
    // 0.3 rounds to 4 nodes, so the first segment stands 0.32 behind the head. The second is two
    // halves, or 8 nodes, further back: 12 x 0.08 = 0.96.
    ExpectNear(snake().Exorcisms[0]->Trans->position(), {0, 0, -5.32f});
    ExpectNear(snake().Exorcisms[1]->Trans->position(), {0, 0, -5.96f});
    ExpectNear(snake().SnakeTail()->position(), {0, 0, -5.96f});
    EXPECT_EQ(snake().Speed(), 4.0f);
    EXPECT_EQ(snake().HP, snake().MaxHP());
    // The highest level counts, not the sum: a body of {1, 1} adds kHeadLvUpHP just once.
    EXPECT_EQ(snake().HP, kHeadBaseHP + kHeadLvUpHP);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "HP:120;"));

    EXPECT_EQ(snake().SnakeHeadModel(), head->Find("snake head/Bone001"));
    ASSERT_NE(snake().SnakeHeadAnimator.Get(), nullptr);
    EXPECT_EQ(&snake().SnakeHeadAnimator->transform(), head->Find("snake head"));
    EXPECT_EQ(snake().FX_Spalash_L.Get(), &head->Find("FX_Spalash_L")->gameObject());
    EXPECT_EQ(snake().FX_Spalash_R.Get(), &head->Find("FX_Spalash_R")->gameObject());
    EXPECT_EQ(CameraMgr::Instance().FocusGoal.Get(), head);
    EXPECT_EQ(snake().belongLattice, Battlefield::Instance().getLatticeByVector3(head->position()));

    HpBarProxy* bar = snake().SnakeHeadBpBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->transform().parent(), head);
    EXPECT_EQ(bar->transform().localPosition(), PlayerMgr::kHeadBarOffset);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
    // Missing keys are the normal first start, not damage to repair, so nothing may be logged
    // above Info.
    EXPECT_EQ(log.Count(hex::LogLevel::Warning), 0);
}

TEST_F(LifeCycleTest, ASavedSnakeComesBackWithTheSameBodyPathAndFacing) {
    snake().Init();
    SetBody({3, 2, 2, 1});
    PlayerInput& input = PlayerInput::Instance();
    // A curved path: forward, then a slow turn to the right.
    Steps(20);
    // The vector has length 1, so the head turns about 34 degrees at full speed; a shorter one
    // would also slow the step.
    input.ForceSetInput({std::sin(0.6f), 0, std::cos(0.6f)}, false);
    Steps(25);
    input.ForceSetInput({1, 0, 0}, false);
    Steps(25);
    // Takes 3 of 14 hit points, so the stored 11 differs from the full value and a rebuild that
    // merely refilled the segments would fail.
    Send::Post(msg::BeAttack{snake().Exorcisms[1]->Trans.Get(), 3});
    snake().SetSpeed(5.5f);
    snake().HP = 77;
    // The speed sets how many nodes a segment spans: 0.3 is 4 nodes at speed 4, but 0.3 / 0.11
    // rounds to 3 at speed 5.5. Without this step the captured positions would follow the old
    // spacing and the rebuilt ones the new.
    Steps(1);  // laid out at the new speed
    snake().SaveSnakeData();

    const std::vector<int> levels = Levels();
    const std::vector<int> hitPoints = HitPoints();
    const std::vector<glm::vec3> path = PathPoints();
    const std::vector<glm::vec3> segments = SegmentPositions();
    const glm::vec3 tail = snake().SnakeTail()->position();
    ASSERT_EQ(hitPoints[1], 11);

    StartOverOnSameStore();
    EXPECT_EQ(Levels(), levels);
    EXPECT_EQ(HitPoints(), hitPoints);
    EXPECT_EQ(snake().Speed(), 5.5f);
    EXPECT_EQ(snake().HP, 77);
    EXPECT_EQ(snake().SnakeHead()->position(), path[0]);
    // The newest point minus the one behind it gives the direction of travel. Both the steering
    // and the head's yaw have to come back from the path this way.
    const glm::vec3 heading = hex::Normalize(path[0] - path[1]);
    ExpectNear(PlayerInput::Instance().moveInput, heading, 1e-6f);
    EXPECT_NEAR(Yaw(*snake().SnakeHead()), PlayerMgr::Angle_360(heading, {0, 0, 1}), 1e-3f);
    ASSERT_EQ(PathPoints().size(), path.size());
    for (std::size_t i = 0; i < path.size(); ++i)
        ExpectNear(PathPoints()[i], path[i], 1e-6f);
    ASSERT_EQ(SegmentPositions().size(), segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i)
        ExpectNear(SegmentPositions()[i], segments[i], 1e-6f);
    ExpectNear(snake().SnakeTail()->position(), tail, 1e-6f);
}

TEST_F(LifeCycleTest, StoredHeadHitPointsAboveTheMaximumAreClamped) {
    LocalSave::SetList<int>(PlayerMgr::ExorcismsLVS, {2});
    // 14 is a legal value for this segment, so the head's 5000 is the one number out of range.
    // With level 2 as the highest, the maximum is the base plus twice kHeadLvUpHP.
    LocalSave::SetList<int>(PlayerMgr::ExorcismsHPS, {14});
    LocalSave::SetInt(PlayerMgr::HeadHP, 5000);
    snake().Init();
    EXPECT_EQ(snake().HP, kHeadBaseHP + 2 * kHeadLvUpHP);
}

TEST_F(LifeCycleTest, ClearedDataBuildsAFreshSnakeWithTheBaseHitPoints) {
    snake().Init();
    SetBody({4, 2});
    snake().SetSpeed(6.0f);
    snake().SaveSnakeData();
    snake().ClearSnakeData();
    EXPECT_EQ(Levels(), (std::vector<int>{4, 2}));  // the live snake is not touched
    // Clearing writes empty lists instead of removing the keys; a removed key would return the "?"
    // default.
    EXPECT_EQ(LocalSave::GetString(PlayerMgr::ExorcismsLVS, "?"), R"({"target":[]})");
    EXPECT_EQ(LocalSave::GetString(PlayerMgr::Inputs_Z, "?"), R"({"target":[]})");
    EXPECT_EQ(LocalSave::GetFloat(PlayerMgr::SNAKESPEED, 0.0f), 4.0f);
    EXPECT_EQ(LocalSave::GetInt(PlayerMgr::HeadHP, 0), kHeadBaseHP);

    StartOverOnSameStore();
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1}));
    EXPECT_EQ(snake().SnakeHead()->position(), PlayerMgr::kFreshHeadPosition);
    // The base value is stored under HeadHP, so the new snake reads it back and starts one
    // kHeadLvUpHP short of its maximum. With no stored value, as in the empty-store test, it
    // starts full.
    EXPECT_EQ(snake().HP, kHeadBaseHP);
    EXPECT_LT(snake().HP, snake().MaxHP());
    EXPECT_EQ(snake().Speed(), 4.0f);
}

TEST_F(LifeCycleTest, ARestartGivesTheLiveSnakeAFreshBodyAtTheOrigin) {
    snake().Init();
    SetBody({5, 3, 3});
    snake().SetSpeed(7.0f);
    snake().HP = 3;
    PlayerViewMgr::Instance().ChangeHat(2);
    Steps(10);
    std::vector<hex::GameObject*> oldObjects;
    for (const auto& torso : snake().Exorcisms)
        oldObjects.push_back(&torso->Trans->gameObject());

    // Rebuilds in place without going through the store. Unlike a fresh build, it puts the head at
    // the origin instead of kFreshHeadPosition, and unlike a build from cleared data, it leaves
    // the hit points full.
    snake().ReGameRefresh();
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1}));
    EXPECT_EQ(snake().HP, snake().MaxHP());
    EXPECT_EQ(snake().Speed(), 4.0f);
    EXPECT_EQ(snake().SnakeHead()->position(), glm::vec3(0.0f));
    ExpectNear(snake().Exorcisms[1]->Trans->position(), {0, 0, -0.96f});
    EXPECT_EQ(PlayerViewMgr::Instance().hatIndex, 0);
    EXPECT_FALSE(snake().InMerger);
    // Two of the three old objects carry the new segments; the third waits in the pool.
    EXPECT_EQ(ObjectPool::Instance().IdleCount("SnakeBody(Clone)"), 1u);
}

TEST_F(LifeCycleTest, HidingAndShowingTogglesEverySnakeObject) {
    snake().Init();
    // Gathered once, so the very same objects are checked after hiding and again after showing.
    std::vector<hex::GameObject*> objects{&snake().SnakeHead()->gameObject(),
                                          &snake().SnakeTail()->gameObject()};
    for (const auto& torso : snake().Exorcisms)
        objects.push_back(&torso->Trans->gameObject());
    snake().SnakeHide();
    for (hex::GameObject* object : objects)
        EXPECT_FALSE(object->activeSelf()) << object->name();
    snake().SnakeShow();
    for (hex::GameObject* object : objects)
        EXPECT_TRUE(object->activeSelf()) << object->name();
}

// More level-1 segments than the limit allows can be stored legally (the segment that raised the
// limit destroyed afterwards); they all come back.
TEST_F(LifeCycleTest, AStoredBodyBeyondTheLevelOneLimitComesBackWhole) {
    LocalSave::SetList<int>(PlayerMgr::ExorcismsLVS, std::vector<int>(15, 1));
    // 9 is below the 10 that a level-1 segment gets by default, so the check below proves the
    // stored values were used.
    LocalSave::SetList<int>(PlayerMgr::ExorcismsHPS, std::vector<int>(15, 9));
    snake().Init();
    EXPECT_EQ(snake().Exorcisms.size(), 15u);
    EXPECT_EQ(HitPoints(), std::vector<int>(15, 9));
    // 15 stored segments less the limit of 13 leaves the 2 in the message.
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "2 stored level-1 segments lie beyond the limit of 13"));
    EXPECT_EQ(snake().ExtendExorcisms(1), nullptr);  // growth in play still stops at the limit
}

// Stored values no run can produce are repaired, logged, and the snake is built all the same.
TEST_F(LifeCycleTest, NonsenseInTheStoreIsRepairedAndLogged) {
    // One damaged store and the snake it must still produce. The warning is a fragment searched
    // for in the log, not the whole message.
    struct Case {
        const char* name;
        std::vector<int> levels;
        std::vector<int> hitPoints;
        std::vector<float> xs;
        std::vector<float> zs;
        float speed;
        std::vector<int> expectedLevels;
        std::vector<int> expectedHitPoints;
        int expectedPathHead;  // index into xs/zs of the head's position, -1: the head's own
        const char* warning;
    };
    // Still a finite float, so a finiteness check alone lets it pass, yet its square overflows to
    // infinity in any float length calculation.
    const float huge = 3.0e30f;
    // In the first case 12 is clamped to 9 and 0 to 1, and the body is then put in descending
    // order, giving {9, 2, 1}. The equal hit points keep that reordering out of the comparison.
    const Case cases[] = {
        {"levels outside 1..9",
         {12, 0, 2},
         {5, 5, 5},
         {},
         {},
         4.0f,
         {9, 2, 1},
         {5, 5, 5},
         -1,
         "has level 12"},
        {"fewer hit points than levels",
         {2, 1},
         {7},
         {},
         {},
         4.0f,
         {2, 1},
         {7, 10},
         -1,
         "2 levels and 1 hit"},
        {"path lists of unequal length", {1}, {4}, {0, 1, 2}, {0, 0}, 4.0f, {1}, {4}, 0, "3 x and 2 z"},
        {"an absurd coordinate",
         {1},
         {4},
         {0, huge},
         {0, 0},
         4.0f,
         {1},
         {4},
         -1,
         "the stored path is dropped"},
        {"a single stored point", {1}, {4}, {3}, {2}, 4.0f, {1}, {4}, 0, ""},
        {"a negative speed", {1}, {4}, {}, {}, -2.0f, {1}, {4}, -1, "is no speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys that are not rewritten below must not carry over from the previous case.
        store.DeleteAll();
        LocalSave::SetList(PlayerMgr::ExorcismsLVS, c.levels);
        LocalSave::SetList(PlayerMgr::ExorcismsHPS, c.hitPoints);
        LocalSave::SetList(PlayerMgr::Inputs_X, c.xs);
        LocalSave::SetList(PlayerMgr::Inputs_Z, c.zs);
        LocalSave::SetFloat(PlayerMgr::SNAKESPEED, c.speed);
        // Cleared right before the rebuild, so the warnings and the error count belong to this
        // case alone.
        log.Clear();
        StartOverOnSameStore();
        EXPECT_EQ(Levels(), c.expectedLevels);
        EXPECT_EQ(HitPoints(), c.expectedHitPoints);
        EXPECT_EQ(snake().Speed(), 4.0f);
        // A heading needs two nodes, so even a single stored point must be given another behind
        // it.
        ASSERT_GE(snake().inputs.Count(), 2);
        if (c.expectedPathHead >= 0) {
            EXPECT_EQ(snake().SnakeHead()->position(),
                      glm::vec3(c.xs[c.expectedPathHead], 0, c.zs[c.expectedPathHead]));
        }
        const glm::vec3 head = snake().SnakeHead()->position();
        EXPECT_TRUE(std::isfinite(head.x) && std::isfinite(head.z));
        if (*c.warning != '\0') {
            EXPECT_TRUE(log.Contains(hex::LogLevel::Warning, c.warning));
        }
        EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
        Steps(5);  // and it moves on
        // A zero steering vector would freeze the head, so movement also proves that the repaired
        // path gave a usable direction.
        EXPECT_NE(snake().SnakeHead()->position(), head);
    }
}

// A NaN float can reach the store directly; a list with a number JSON cannot hold is refused by
// the list reader, and the snake goes on with a path of its own behind the head.
TEST_F(LifeCycleTest, NonFiniteStoredNumbersNeverReachTheSnake) {
    LocalSave::SetList<int>(PlayerMgr::ExorcismsLVS, {2, 1});
    LocalSave::SetList<int>(PlayerMgr::ExorcismsHPS, {3, 4});
    LocalSave::SetString(PlayerMgr::Inputs_X, R"({"target":[0, 1e999, 2]})");
    LocalSave::SetList<float>(PlayerMgr::Inputs_Z, {0, 0, 0});
    // NaN makes every ordered comparison false, so a plain test for a speed below zero would not
    // catch it.
    LocalSave::SetFloat(PlayerMgr::SNAKESPEED, std::numeric_limits<float>::quiet_NaN());
    snake().Init();
    EXPECT_TRUE(log.Contains(hex::LogLevel::Warning, "stored SnakeSpeed nan is no speed"));
    // The unreadable list is logged as an Error by the list reader, while the bad speed is only a
    // Warning.
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "\"Inputs_X\" holds no list"));
    EXPECT_EQ(Levels(), (std::vector<int>{2, 1}));
    EXPECT_EQ(HitPoints(), (std::vector<int>{3, 4}));
    EXPECT_EQ(snake().Speed(), 4.0f);
    for (const PathNode* node = snake().inputs.First(); node != nullptr; node = node->next) {
        ASSERT_TRUE(std::isfinite(node->value.x) && std::isfinite(node->value.z));
    }
    const glm::vec3 head = snake().SnakeHead()->position();
    Steps(5);
    EXPECT_NE(snake().SnakeHead()->position(), head);
}

// A run stored after the body was lost: the head on the path, facing along it, and no body.
TEST_F(LifeCycleTest, AStoredPathWithoutABodyResumesTheHeadOnItWithNoBody) {
    // The points are 0.08 apart, one step at speed 4, with the newest first. The heading is
    // therefore (3.0 - 2.92, 0, 0), normalised to (1, 0, 0).
    LocalSave::SetList<float>(PlayerMgr::Inputs_X, {3.0f, 2.92f});
    LocalSave::SetList<float>(PlayerMgr::Inputs_Z, {7.0f, 7.0f});
    LocalSave::SetInt(PlayerMgr::HeadHP, 99);
    snake().Init();
    EXPECT_EQ(snake().SnakeHead()->position(), glm::vec3(3.0f, 0.0f, 7.0f));
    // With no levels stored, the path decides: a stored path means a run that lost its body, while
    // an empty one leads to a fresh snake with {1, 1}.
    EXPECT_TRUE(Levels().empty());
    EXPECT_EQ(PlayerInput::Instance().moveInput, glm::vec3(1, 0, 0));  // along the stored path
    EXPECT_EQ(snake().HP, 99);
}

TEST_F(LifeCycleTest, BeAttackIsHandledOnlyWhileWired) {
    snake().Init();
    const int hp = snake().HP;
    Wiring::DisconnectOnly<PlayerMgr>();
    Send::Post(msg::BeAttack{snake().SnakeHead(), 10});
    EXPECT_EQ(snake().HP, hp);
    Wiring::ConnectOnly<PlayerMgr>();
    Send::Post(msg::BeAttack{snake().SnakeHead(), 10});
    // Only the second hit counts. The one posted while disconnected is not kept for later, or the
    // result would be hp - 20.
    EXPECT_EQ(snake().HP, hp - 10);
}

}  // namespace
}  // namespace hexgame::snaketest
