/*
 * Drives the snake's body through its life: segments are added, sorted, merged in threes, damaged,
 * healed and destroyed. SetBody lays out the levels, ExtendExorcisms adds a segment and may start
 * a merge, and Steps moves that merge on by a fixed progress, so tests can name the exact step in
 * which it completes. Damage goes in as a posted message, as in the game. Results are read from
 * the snake's public state, the object pool and a MessageLog, which has to exist before the action
 * whose messages it records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SnakeFixture.h"
#include "engine/core/Math.h"
#include "engine/visual/Materials.h"
#include "engine/visual/MeshRenderer.h"

namespace hexgame::snaketest {
namespace {

// After 12 steps the progress is 0.96 and the three are still separate; the 13th brings 1.04 and
// fuses them.
constexpr int kStepsOfAMerge = 13;  // 0.08 progress per step: above 1 after the 13th

class BodyTest : public SnakeFixture {
  protected:
    void SetUp() override {
        SnakeFixture::SetUp();
        snake().Init();
    }

    // The part is named by its transform alone, and the receiver works out whether that is the
    // head, a segment or neither.
    void Hit(hex::Transform* part, int damage) { Send::Post(msg::BeAttack{part, damage}); }

    // The index of the damage model in view, or -1 if none or several are active. A match
    // therefore also proves that the other models are hidden: with 0 and 2 both active the result
    // is -1.
    int ShownState(const PlayerMgr::Torso& torso) {
        int shown = -1;
        int visible = 0;
        for (int k = 0; k < PlayerMgr::Torso::kStateCount; ++k) {
            if (torso.State[k]->gameObject().activeSelf()) {
                shown = k;
                ++visible;
            }
        }
        return visible == 1 ? shown : -1;
    }

    // One entry for each segment, from the front of the body to its rear.
    std::vector<bool> CollidersOn() {
        std::vector<bool> on;
        for (const auto& torso : snake().Exorcisms)
            on.push_back(torso->collider->enabled());
        return on;
    }
};

TEST_F(BodyTest, ThreeLevelOneSegmentsFuseIntoOneLevelTwoAfterAQuarterSecond) {
    // Two equal segments do not merge yet; the third one, added below, starts it.
    SetBody({1, 1});
    MessageLog messages;
    PlayerMgr::Torso* third = snake().ExtendExorcisms(1);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(snake().InMerger);
    EXPECT_EQ(snake().mergerIndex, 0);
    // The colliders of the merging segments go off at once, before the first step.
    EXPECT_EQ(CollidersOn(), (std::vector<bool>{false, false, false}));

    // Halfway the rear two slide toward the first: 8 nodes apart, k = floor(0.48 x 8) = 3.
    Steps(6);
    // The segments rest at indexes 4, 12 and 20, and the first does not move. The second closes
    // its gap by k = 3 nodes and the third by twice that, 6, as it has two gaps to cross.
    EXPECT_EQ(PathIndexOf(snake().Exorcisms[0]->node), 4);
    EXPECT_EQ(PathIndexOf(snake().Exorcisms[1]->node), 12 - 3);
    EXPECT_EQ(PathIndexOf(snake().Exorcisms[2]->node), 20 - 6);
    // The tail follows the last segment during the slide, and the path is cut so that just one
    // node remains behind that segment.
    EXPECT_EQ(snake().SnakeTail()->position(), snake().Exorcisms[2]->node->value);
    EXPECT_EQ(snake().inputs.Last(), snake().Exorcisms[2]->node->next);

    // 13 - 1 - 6 = 6 further steps, 12 in all: the last moment before the fusion.
    Steps(kStepsOfAMerge - 1 - 6);
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1, 1}));
    Steps(1);
    ASSERT_EQ(Levels(), (std::vector<int>{2}));
    EXPECT_EQ(snake().Exorcisms[0]->Hp, kBodyBaseHP + 2 * kBodyLvUpHP);
    EXPECT_TRUE(snake().Exorcisms[0]->collider->enabled());
    EXPECT_FALSE(snake().InMerger);
    // The second extension is the fused segment, which joins the body the same way as any new one.
    // The merge is announced only after that.
    EXPECT_EQ(messages.Types(), (std::vector<SendType>{SendType::ExtendExorcism, SendType::ExtendExorcism,
                                                       SendType::MergerExorcism}));
    EXPECT_EQ(messages.entries[2].As<msg::MergerExorcism>().merged, snake().Exorcisms[0].get());
    // Three objects went back to the pool and one came out again.
    EXPECT_EQ(ObjectPool::Instance().IdleCount("SnakeBody(Clone)"), 2u);

    // Long enough for two more merges, so a merge state left standing would show as a second
    // message.
    Steps(30);
    EXPECT_EQ(messages.Count(SendType::MergerExorcism), 1);
}

TEST_F(BodyTest, AMergeThatCompletesAThirdSegmentOfTheNextLevelStartsTheNextMergeAtOnce) {
    SetBody({2, 2, 1, 1});
    snake().ExtendExorcisms(1);
    ASSERT_EQ(snake().mergerIndex, 2);
    // The fused segment makes the third 2, and the next merge begins within this same step at
    // index 0. No idle step lies between, so the second merge needs just another 13.
    Steps(kStepsOfAMerge);
    EXPECT_EQ(Levels(), (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(snake().InMerger);
    EXPECT_EQ(snake().mergerIndex, 0);
    Steps(kStepsOfAMerge);
    EXPECT_EQ(Levels(), (std::vector<int>{3}));
}

TEST_F(BodyTest, TheMergedSegmentSortsInBehindItsEqualsAndMergesOn) {
    SetBody({3, 3, 2, 2, 1});
    // The new 2 goes in behind the other two and ahead of the 1, which puts the merging run at
    // index 2.
    snake().ExtendExorcisms(2);
    ASSERT_EQ(Levels(), (std::vector<int>{3, 3, 2, 2, 2, 1}));
    ASSERT_EQ(snake().mergerIndex, 2);
    const PlayerMgr::Torso* firstThree = snake().Exorcisms[0].get();
    MessageLog messages;
    Steps(kStepsOfAMerge);
    ASSERT_EQ(Levels(), (std::vector<int>{3, 3, 3, 1}));
    ASSERT_EQ(messages.Count(SendType::MergerExorcism), 1);
    // The fused 3 ranks as the newest of its level and lands behind both older ones, at index 2,
    // while the first segment keeps its place.
    EXPECT_EQ(messages.entries.back().As<msg::MergerExorcism>().merged, snake().Exorcisms[2].get());
    EXPECT_EQ(snake().Exorcisms[0].get(), firstThree);
    EXPECT_TRUE(snake().InMerger);
    EXPECT_EQ(snake().mergerIndex, 0);
    // The three that merge next have their colliders off again. The 1 at the rear takes no part
    // and keeps its collider on.
    EXPECT_EQ(CollidersOn(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(BodyTest, LevelNineNeverMerges) {
    // Nine is the highest level, so even four equal segments start nothing.
    SetBody({9, 9, 9, 9});
    EXPECT_FALSE(snake().InMerger);
    Steps(30);
    EXPECT_EQ(Levels(), (std::vector<int>{9, 9, 9, 9}));
}

TEST_F(BodyTest, ANewHighestLevelRaisesTheHeadsHitPoints) {
    SetBody({2, 2});
    // Set below the maximum so that a rise is visible and not cut off.
    snake().HP = 50;
    snake().ExtendExorcisms(2);
    EXPECT_EQ(snake().HP, 50);  // still level 2 at the top
    // Cleared so that the message about the new highest level must come from the merge itself.
    log.Clear();
    Steps(kStepsOfAMerge);
    // The merge empties the body before the level-3 segment comes: from level 1 to 3, +2 x 20.
    EXPECT_EQ(Levels(), (std::vector<int>{3}));
    EXPECT_EQ(snake().HP, 90);
    EXPECT_EQ(snake().MaxHP(), kHeadBaseHP + 3 * kHeadLvUpHP);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "最大等级改变"));
}

TEST_F(BodyTest, SegmentsAreSortedHighestFirstKeepingTheOrderOfEqualLevels) {
    SetBody({1, 2, 1});
    // The body is sorted as it is built, to 2, 1, 1, so index 1 holds the first of the two 1s.
    const PlayerMgr::Torso* firstOne = snake().Exorcisms[1].get();
    snake().ExtendExorcisms(4);
    snake().ExtendExorcisms(2);
    EXPECT_EQ(Levels(), (std::vector<int>{4, 2, 2, 1, 1}));
    // The 4 and the new 2 went in ahead of it, moving it from index 1 to 3, still in front of its
    // equal.
    EXPECT_EQ(snake().Exorcisms[3].get(), firstOne);
    EXPECT_EQ(snake().MaxLV(), 4);
    // Not the level of an existing segment: the body holds 4, 2, 2, 1, 1, and the answer is 3.
    EXPECT_EQ(snake().GetSecondLv(), 3);
}

TEST_F(BodyTest, TheDamageViewFollowsTheSinglePrecisionRoundingTable) {
    struct Case {
        int hp;
        int shown;
    };
    // Of 10, in single precision: 9 -> 0.89999998f x 5 rounds to 4.5f, which ties to 4; 7 ->
    // 0.69999999f x 5 rounds to exactly 3.5f, which ties to 4 (so 7 still shows the undamaged
    // model); 5 -> 2.5 and 3 -> 1.5 tie to 2; 1 -> 0.5 ties to 0.
    const Case cases[] = {{10, 0}, {9, 0}, {8, 0}, {7, 0}, {6, 1}, {5, 2},
                          {4, 2},  {3, 2}, {2, 3}, {1, 4}, {0, 4}};
    // The results fit 4 minus the rounded value, kept at 0 or above. For 6 of 10 the rounded value
    // is 3 and model 1 shows; for the full 10 it is 5, which would give -1 and shows model 0.
    for (const Case& c : cases)
        EXPECT_EQ(PlayerMgr::Torso::StateIndexFor(c.hp, 10), c.shown) << c.hp;

    for (const Case& c : cases) {
        // A hit that leaves 0 destroys the segment, so there would be no torso left to look at.
        if (c.hp == 0) continue;
        SCOPED_TRACE(c.hp);
        // A new segment in each round, since damage stays on the old one.
        SetBody({1});
        PlayerMgr::Torso& torso = *snake().Exorcisms[0];
        ASSERT_EQ(torso.Hp, 10);
        Hit(torso.Trans.Get(), 10 - c.hp);
        EXPECT_EQ(torso.Hp, c.hp);
        EXPECT_EQ(ShownState(torso), c.shown);
    }
}

TEST_F(BodyTest, AHitShowsTheSegmentsBarAndAHitOfEverythingLeftDestroysIt) {
    SetBody({2, 1});
    PlayerMgr::Torso& torso = *snake().Exorcisms[1];
    HpBarProxy* bar = torso.hpBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);

    Hit(torso.Trans.Get(), 5);
    EXPECT_EQ(torso.Hp, 5);
    EXPECT_EQ(ShownState(torso), 2);
    EXPECT_TRUE(bar->IsShown());
    // 5 of 10 hit points. The goal is what the hit sets, so it can be checked without running a
    // step.
    EXPECT_FLOAT_EQ(bar->GoalFillAmount, 0.5f);

    MessageLog messages;
    // Taken before the fatal hit: the torso leaves the body with it, but its transform lives on in
    // the pool and is needed by the checks below.
    hex::Transform* trans = torso.Trans.Get();
    Hit(trans, 5);  // exactly what is left: 0 is not above 0
    EXPECT_EQ(Levels(), (std::vector<int>{2}));
    ASSERT_EQ(messages.Types(), (std::vector<SendType>{SendType::SnakeBodyDestroy}));
    EXPECT_EQ(messages.entries[0].As<msg::SnakeBodyDestroy>().segment.Get(), trans);
    EXPECT_EQ(messages.entries[0].As<msg::SnakeBodyDestroy>().level, 1);
    // Object and bar are back in the pool; the object shows its undamaged model again.
    EXPECT_FALSE(trans->gameObject().activeSelf());
    EXPECT_TRUE(trans->Find("body/body_0")->gameObject().activeSelf());
    EXPECT_FALSE(trans->Find("body/body_2")->gameObject().activeSelf());
    EXPECT_EQ(ObjectPool::Instance().IdleCount("SnakeBody(Clone)"), 1u);
    EXPECT_EQ(ObjectPool::Instance().IdleCount("Blood volume(Clone)"), 1u);
    // The tail moves up to the segment that is now last.
    EXPECT_EQ(snake().SnakeTail()->position(), snake().Exorcisms[0]->node->value);

    // A transform that is no longer part of the body is ignored.
    Hit(trans, 5);
    EXPECT_EQ(Levels(), (std::vector<int>{2}));

    // The pooled object comes back as a fresh segment.
    PlayerMgr::Torso* reused = snake().ExtendExorcisms(1);
    ASSERT_NE(reused, nullptr);
    // The single idle object is handed out again, so any damage view or hit points left on it
    // would show here.
    EXPECT_EQ(reused->Trans.Get(), trans);
    EXPECT_EQ(ShownState(*reused), 0);
    EXPECT_EQ(reused->Hp, 10);
}

TEST_F(BodyTest, AHitOnTheHeadTakesItsHitPointsAndShowsItsBar) {
    snake().HP = 100;
    Hit(snake().SnakeHead(), 30);
    EXPECT_EQ(snake().HP, 70);
    ASSERT_NE(snake().SnakeHeadBpBar.Get(), nullptr);
    EXPECT_TRUE(snake().SnakeHeadBpBar->IsShown());
    // The maximum is 120, the base of 100 plus 20 for level 1, and the bar's goal is the share of
    // that maximum.
    EXPECT_FLOAT_EQ(snake().SnakeHeadBpBar->GoalFillAmount, 70.0f / 120.0f);
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1}));
}

TEST_F(BodyTest, HealingRestoresTheNearestWholeShareUpToTheMaximum) {
    // The head's maximum is worked out from this entry when it is needed, so the change takes
    // effect after Init too: 80 + 1 x 20 = 100.
    RefSnake::cacheMap.Find(1)->get()->HeadBaseHP = 80;  // a head maximum of 100 at level 1
    struct Case {
        int hp;
        float percentage;
        int amount;
        int after;
    };
    // The percentage is a share of the maximum, not of the current hit points: at 50 of 100, 0.125
    // heals 12 and not 6.
    const Case cases[] = {
        {80, 0.5f, 50, 100},   // clamped, the message carries the whole amount
        {50, 0.125f, 12, 62},  // 12.5 ties to 12
        {-10, 0.3f, 30, 20},   // negative hit points simply rise
        {1, 2.0f, 200, 100},   // the revive fills up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        // A log for each round, so exactly one message is expected each time.
        MessageLog messages;
        snake().HP = c.hp;
        snake().HealHead(c.percentage);
        EXPECT_EQ(snake().HP, c.after);
        ASSERT_EQ(messages.Types(), (std::vector<SendType>{SendType::SnakeCureHP}));
        EXPECT_EQ(messages.entries[0].As<msg::SnakeCureHP>().healed.Get(), snake().SnakeHead());
        EXPECT_EQ(messages.entries[0].As<msg::SnakeCureHP>().amount, c.amount);
    }

    PlayerMgr::Torso& torso = *snake().Exorcisms[0];
    torso.Hp = 5;
    MessageLog messages;
    torso.Heal(0.25f);  // 2.5 ties to 2
    EXPECT_EQ(torso.Hp, 7);
    // 2.0 of a maximum of 10 is 20. The hit points stop at 10, but the message still carries 20.
    torso.Heal(2.0f);
    EXPECT_EQ(torso.Hp, 10);
    ASSERT_EQ(messages.entries.size(), 2u);
    EXPECT_EQ(messages.entries[0].As<msg::SnakeCureHP>().healed.Get(), torso.Trans.Get());
    EXPECT_EQ(messages.entries[0].As<msg::SnakeCureHP>().amount, 2);
    EXPECT_EQ(messages.entries[1].As<msg::SnakeCureHP>().amount, 20);
    EXPECT_EQ(ShownState(torso), 0);  // the view waits for the next hit
}

TEST_F(BodyTest, LevelOneSegmentsStopAtTheLimitWhichAHigherLevelRaises) {
    SetBody({});
    // No step runs between the calls, so the merge started by the third segment never completes
    // and all thirteen stay in the body.
    for (int i = 0; i < 13; ++i)
        ASSERT_NE(snake().ExtendExorcisms(1), nullptr) << i;
    EXPECT_EQ(snake().MaxExorcismsCount(), 13);
    EXPECT_EQ(snake().ExtendExorcisms(1), nullptr);
    EXPECT_EQ(snake().Exorcisms.size(), 13u);

    // The body is full for level one, at 13 of 13, but the limit does not hold back a higher
    // level. This segment is the 14th and raises the limit to 16, which leaves room for exactly
    // two more.
    ASSERT_NE(snake().ExtendExorcisms(2), nullptr);
    EXPECT_EQ(snake().MaxExorcismsCount(), 16);
    EXPECT_NE(snake().ExtendExorcisms(1), nullptr);
    EXPECT_NE(snake().ExtendExorcisms(1), nullptr);
    EXPECT_EQ(snake().ExtendExorcisms(1), nullptr);
    EXPECT_EQ(snake().Exorcisms.size(), 16u);
}

TEST_F(BodyTest, NewSegmentsWearTheMaterialOfTheirLevel) {
    SetBody({3});
    hex::Transform* body = snake().Exorcisms[0]->Trans->Find("body");
    const auto material = hex::Materials::Load("Materials/LV 3");
    // The children of body are the five damage models. Each needs the material, or a damaged
    // segment would lose the look of its level.
    for (int k = 0; k < 5; ++k) {
        auto* renderer = body->GetChild(k)->gameObject().GetComponent<hex::MeshRenderer>();
        EXPECT_EQ(renderer->sharedMaterial(), material) << k;
    }
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
}

TEST_F(BodyTest, ExtendExorcismIsPostedBeforeTheSegmentJoinsTheBody) {
    struct Observer {
        // Starts as true so that the test also fails if the message never arrives.
        bool joinedAlready = true;
        void OnExtend(const msg::ExtendExorcism& extension) {
            const auto* torso = extension.segment;
            const auto& body = PlayerMgr::Instance().Exorcisms;
            joinedAlready =
                std::any_of(body.begin(), body.end(), [&](const auto& t) { return t.get() == torso; });
        }
    } observer;
    // The observer is a local object, so it has to be taken off again before the test ends.
    Send::On(observer, &Observer::OnExtend);
    snake().ExtendExorcisms(2);
    Send::Off(observer, &Observer::OnExtend);
    EXPECT_FALSE(observer.joinedAlready);
}

TEST_F(BodyTest, TheNearestBodyPartIsASegmentUnlessThereIsNone) {
    SetBody({2, 1});
    snake().Exorcisms[0]->Trans->SetPosition({1, 0, 0});
    snake().Exorcisms[1]->Trans->SetPosition({-1, 0, 0});
    // At 0.5 from the origin the head is nearer than both segments, which are 1 away, and still it
    // must not be the answer.
    snake().SnakeHead()->SetPosition({0, 0, 0.5f});
    EXPECT_EQ(snake().GetNearestBody({0, 0, 0}),
              snake().Exorcisms[0]->Trans.Get());  // a tie: nearer the head
    EXPECT_EQ(snake().GetNearestBody({-0.9f, 0, 0}), snake().Exorcisms[1]->Trans.Get());
    // The query is the head's own position. Both segments are equally far from it, so the tie goes
    // to the front one again.
    EXPECT_EQ(snake().GetNearestBody({0, 0, 0.5f}),
              snake().Exorcisms[0]->Trans.Get());  // the head is no answer
    SetBody({});
    EXPECT_EQ(snake().GetNearestBody({5, 0, 5}), snake().SnakeHead());
}

// A segment in front of the merging three is destroyed: the three move up one place and their
// merge carries on.
TEST_F(BodyTest, AMergeFollowsItsSegmentsWhenOneInFrontIsDestroyed) {
    SetBody({3, 2, 2});
    snake().ExtendExorcisms(2);
    ASSERT_EQ(snake().mergerIndex, 1);
    Steps(4);
    // More than any segment has left, so the hit destroys it whatever its level.
    Hit(snake().Exorcisms[0]->Trans.Get(), 1000);
    EXPECT_EQ(Levels(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(snake().mergerIndex, 0);
    EXPECT_TRUE(snake().InMerger);
    // The four steps already made still count: 9 more complete the merge, where a restarted one
    // would need 13.
    Steps(kStepsOfAMerge - 4);
    EXPECT_EQ(Levels(), (std::vector<int>{3}));
}

// One of the merging three is destroyed (by a hit that names it directly): the merge is
// abandoned, every collider comes back on, and any three equal levels left start over.
TEST_F(BodyTest, AMergeThatLosesOneOfItsSegmentsIsAbandonedAndSearchedAgain) {
    struct Case {
        std::vector<int> body;
        int destroyed;
        std::vector<int> afterwards;
        bool merging;
    };
    // Losing one of three leaves two, which cannot merge. Losing one of four leaves three equal
    // ones, which start over and become a 3. In the last case the 4 in front is not part of the
    // run and stays.
    const Case cases[] = {
        {{2, 2, 2}, 1, {2, 2}, false},
        {{2, 2, 2, 2}, 0, {3}, true},
        {{4, 2, 2, 2}, 3, {4, 2, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destroyed);
        SetBody({});
        for (int level : c.body)
            snake().ExtendExorcisms(level);
        ASSERT_TRUE(snake().InMerger);
        MessageLog messages;
        Steps(2);
        Hit(snake().Exorcisms[c.destroyed]->Trans.Get(), 1000);
        Steps(1);
        EXPECT_EQ(snake().InMerger, c.merging);
        // Checked only without a new merge, because a new one switches its colliders off again.
        if (!c.merging) {
            EXPECT_EQ(CollidersOn(), std::vector<bool>(c.afterwards.size(), true));
        }
        // With the step above this makes 15, enough for a merge that starts again from zero
        // progress.
        Steps(kStepsOfAMerge + 1);
        EXPECT_EQ(Levels(), c.afterwards);
        // The abandoned merge posts nothing; the one message, if there is one, belongs to the
        // restarted merge.
        EXPECT_EQ(messages.Count(SendType::MergerExorcism), c.merging ? 1 : 0);
    }
}

TEST_F(BodyTest, AMergeWhoseRunIsGoneBeforeItCompletesChangesNothing) {
    SetBody({2, 1});
    log.Clear();
    // The completion step of a merge whose run has become two segments of the level.
    snake().InMerger = true;
    snake().mergerIndex = 0;
    snake().mergerProcess = 1.0f;
    Steps(1);
    EXPECT_EQ(Levels(), (std::vector<int>{2, 1}));
    EXPECT_FALSE(snake().InMerger);
}

TEST_F(BodyTest, TheEatTriggerGoesToTheHeadsAnimator) {
    // Only sets the trigger on the head's animator, so its count can be checked without a step.
    snake().EatAnim();
    ASSERT_NE(snake().SnakeHeadAnimator.Get(), nullptr);
    EXPECT_EQ(snake().SnakeHeadAnimator->TriggerCount("Eat"), 1);
}

}  // namespace
}  // namespace hexgame::snaketest
