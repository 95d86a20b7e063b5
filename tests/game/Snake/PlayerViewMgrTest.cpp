/*
 * Checks what the player sees of the snake: hats, pooled effects, damage numbers, the red hit
 * flash, the meal in the mouth and the death explosion. Every test calls InitBoth before it
 * touches the view, since that call fills the view's pointers and applies the stored hat. Most
 * then post a message through Send, or call the view directly, advance the loop by frames or
 * seconds and look at the objects, pool, log or stored values that result. Timings count 60 frames
 * to a second. The last test also runs a PhysicsWorld, so that a real trigger contact reaches the
 * mouth sensor.
 */
#include "game/Snake/PlayerViewMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayerViewFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/TextMesh.h"
#include "game/Framework/CoDelegator.h"
#include "game/World/FxProxy.h"

namespace hexgame::snaketest {
namespace {

// Adds shorthands for the hats and the mouth to the shared fixture; both read the view's pointers,
// so they are of use only after InitBoth.
class PlayerViewMgrTest : public PlayerViewFixture {
  protected:
    // Index of the one hat shown, -1 for none, -2 for more than one.
    int WornHat() {
        int worn = -1;
        for (std::size_t i = 0; i < view().hats.size(); ++i) {
            if (!view().hats[i]->activeSelf()) continue;
            // The first active hat replaces -1 with its index; a second turns that into -2, and
            // since -2 is not -1 either, further active hats leave it there. Hats 1 and 4 active
            // give -1, 1, -2.
            worn = worn == -1 ? static_cast<int>(i) : -2;
        }
        return worn;
    }

    hex::GameObject& Mouth() { return *view().enemyInSnakeMouth; }
};

// ---- Set-up and hats ----------------------------------------------------------------------------

TEST_F(PlayerViewMgrTest, InitFindsTheHeadsPartsHidden) {
    InitBoth();
    EXPECT_EQ(view().playerMgr, &snake());
    ASSERT_TRUE(view().explosion);
    EXPECT_EQ(&view().explosion->transform(), head().Find(PlayerViewMgr::kExplosionPath));
    EXPECT_FALSE(view().explosion->activeSelf());
    ASSERT_TRUE(view().enemyInSnakeMouth);
    EXPECT_FALSE(Mouth().activeSelf());
    ASSERT_TRUE(view().enemyInSnakeMouthAnim);
    EXPECT_EQ(view().enemyInSnakeMouthAnim->gameObject().name(), "Character_48");
    // The view uses the snake's own head animator, not a second one, so triggers counted on either
    // pointer are the same count.
    EXPECT_EQ(view().SnakeAnim.Get(), snake().SnakeHeadAnimator.Get());

    // Hats are taken in the bone's child order, which gives a hat number its meaning: number n is
    // child n - 1. Reordering the children would change which hat a stored number shows.
    const hex::Transform* bone = head().Find(PlayerViewMgr::kHatBonePath);
    ASSERT_EQ(view().hats.size(), static_cast<std::size_t>(bone->childCount()));
    for (int i = 0; i < bone->childCount(); ++i)
        EXPECT_EQ(view().hats[i].Get(), &bone->GetChild(i)->gameObject());
    EXPECT_EQ(WornHat(), -1);
    EXPECT_EQ(log.Count(hex::LogLevel::Error) + log.Count(hex::LogLevel::Warning), 0);
}

TEST_F(PlayerViewMgrTest, AHatIndexShowsThatHatAloneAndZeroOrBeyondTheLastShowsNone) {
    InitBoth();
    const int count = static_cast<int>(view().hats.size());
    ASSERT_GE(count, 2);
    struct Case {
        int index;
        int worn;
    };
    // Numbers are one-based: 3 shows hats[2], and count shows the last. The order of the cases
    // matters too: 0, count + 1 and -1 each follow a case that wears a hat, so they pass only if
    // that hat is taken off.
    for (const Case& c : {Case{3, 2}, Case{0, -1}, Case{1, 0}, Case{count, count - 1}, Case{count + 1, -1},
                          Case{2, 1}, Case{-1, -1}}) {
        SCOPED_TRACE(c.index);
        view().ChangeHat(c.index);
        // The number is kept as given even when it shows no hat.
        EXPECT_EQ(view().hatIndex, c.index);
        EXPECT_EQ(WornHat(), c.worn);
    }
    // Changing the hat stores nothing.
    EXPECT_EQ(LocalSave::GetInt(PlayerViewMgr::SNAKEHHapindex, -7), -7);
}

TEST_F(PlayerViewMgrTest, TheStoredHatIsWornAtInitAndAStoredIndexNoHatCardGivesIsRefused) {
    struct Case {
        int stored;
        int worn;
        bool refused;
    };
    // With nine hats, 9 is the last number accepted and wears hats[8]. 10 and -1 are refused: the
    // view falls back to 0 and logs an error naming the key. A stored 0 means no hat and is no
    // error.
    for (const Case& c :
         {Case{4, 3, false}, Case{9, 8, false}, Case{0, -1, false}, Case{10, -1, true}, Case{-1, -1, true}}) {
        SCOPED_TRACE(c.stored);
        // Without this, the error logged for 10 would still be there to satisfy the check for -1.
        log.Clear();
        // Has to be stored before InitBoth, which is where the view reads it.
        LocalSave::SetInt(PlayerViewMgr::SNAKEHHapindex, c.stored);
        InitBoth();
        EXPECT_EQ(view().hatIndex, c.refused ? 0 : c.stored);
        EXPECT_EQ(WornHat(), c.worn);
        EXPECT_EQ(log.Contains(hex::LogLevel::Error, "SNAKEHHapindex"), c.refused);
    }
}

TEST_F(PlayerViewMgrTest, SavingStoresTheWornHatAndDeletingStoresNone) {
    InitBoth();
    view().ChangeHat(6);
    view().SaveViewData();
    EXPECT_EQ(LocalSave::GetInt(PlayerViewMgr::SNAKEHHapindex, -1), 6);
    view().DeleteViewData();
    // The default of -1 tells a stored 0 from a missing key: deleting leaves the key in place with
    // the value 0.
    EXPECT_EQ(LocalSave::GetInt(PlayerViewMgr::SNAKEHHapindex, -1), 0);
    EXPECT_EQ(WornHat(), 5);  // worn until the next change
}

// ---- Effects ------------------------------------------------------------------------------------

TEST_F(PlayerViewMgrTest, EachMessageShowsItsEffectFromThePoolWhereAndAsLargeAsItShould) {
    InitBoth();
    // The expected positions are worked out once, when the table is built, while the cases run for
    // over two seconds each. A moving snake would leave them behind.
    HoldStill();
    // Different levels, so no segments merge and add effects of their own.
    SetBody({4, 2, 1});
    RunSeconds(0.5f);
    hex::Transform& segment = *snake().Exorcisms[1]->Trans;
    Torso* merged = snake().Exorcisms[0].get();
    const glm::vec3 up3(0, 3, 0);
    struct Case {
        const char* what;
        std::function<void()> send;
        std::vector<std::string> effects;
        glm::vec3 at;
        glm::vec3 scale;
    };
    // The break cases report the same segment first as level 2, then as level 9, though it stays
    // level 2 throughout: the effect's name follows the level in the message, not the segment.
    const std::vector<Case> cases = {
        {"heal of the head",
         [&] {
             Send::Post(msg::SnakeCureHP{&head(), 12});
         },
         {"HealOnce"},
         head().position() + up3,
         glm::vec3(3)},
        {"heal of a segment",
         [&] {
             Send::Post(msg::SnakeCureHP{&segment, 4});
         },
         {"HealOnce"},
         segment.position() + up3,
         glm::vec3(3)},
        {"level-2 segment destroyed",
         [&] {
             Send::Post(msg::SnakeBodyDestroy{&segment, 2});
         },
         {"Break 2"},
         segment.position(),
         glm::vec3(1)},
        {"level-9 segment destroyed",
         [&] {
             Send::Post(msg::SnakeBodyDestroy{&segment, 9});
         },
         {"Break 9"},
         segment.position(),
         glm::vec3(1)},
        {"merge",
         [&] { Send::Post(msg::MergerExorcism{merged}); },
         {"DashPurple", "BeamUpBlue"},
         merged->Trans->position(),
         glm::vec3(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.send();
        for (const std::string& name : c.effects) {
            SCOPED_TRACE(name);
            const std::vector<hex::GameObject*> shown = Shown(name);
            ASSERT_EQ(shown.size(), 1u);
            ExpectNear(shown[0]->transform().position(), c.at);
            ExpectNear(shown[0]->transform().localScale(), c.scale);
            EXPECT_NE(shown[0]->GetComponent<FxProxy>(), nullptr);
        }
        // Back in the pool two seconds later.
        RunSeconds(2.1f);
        for (const std::string& name : c.effects) {
            EXPECT_TRUE(Shown(name).empty()) << name;
            // Pooled objects are filed under the clone's name. One idle object after the second
            // heal as well means that it reused the first heal's object; a new one would make two.
            EXPECT_EQ(ObjectPool::Instance().IdleCount(name + "(Clone)"), 1u) << name;
        }
    }
    EXPECT_EQ(log.Count(hex::LogLevel::Error) + log.Count(hex::LogLevel::Warning), 0);
}

TEST_F(PlayerViewMgrTest, ANewSegmentSwellsUpToItsScaleAndAMergedOneBackToItsCurrentScale) {
    InitBoth();
    Torso* grown = snake().ExtendExorcisms(3);
    ASSERT_NE(grown, nullptr);
    const auto* swell = grown->Trans->gameObject().GetComponent<SwellThenRestore>();
    ASSERT_NE(swell, nullptr);
    EXPECT_TRUE(swell->isWord);
    // The peak is a fifth above the segment's scale.
    ExpectNear(swell->maxscale, glm::vec3(grown->Scale() * 1.2f));
    ExpectNear(swell->restoreScale, glm::vec3(grown->Scale()));
    EXPECT_FLOAT_EQ(swell->Speed, 10.0f);
    RunSeconds(0.3f);
    EXPECT_FALSE(swell->isWord);
    // Compared exactly: the swell has to end on the restore scale itself, or small remainders
    // would add up over repeated swells.
    EXPECT_EQ(grown->Trans->localScale(), glm::vec3(grown->Scale()));

    // A scale that differs on each axis and from Scale() shows that a merge reads the transform as
    // it stands: the peak is (1.08, 1.32, 1.56), and the swell returns to these odd values.
    const glm::vec3 odd(0.9f, 1.1f, 1.3f);
    grown->Trans->SetLocalScale(odd);
    Send::Post(msg::MergerExorcism{grown});
    ExpectNear(swell->maxscale, odd * 1.2f);
    ExpectNear(swell->restoreScale, odd);
    RunSeconds(0.3f);
    EXPECT_EQ(grown->Trans->localScale(), odd);
}

TEST_F(PlayerViewMgrTest, AMergeFlashesAndBeamsWhereTheMergedSegmentStands) {
    InitBoth();
    SetBody({1, 1});
    // A third level-1 segment completes the set, and the three become one of level 2.
    snake().ExtendExorcisms(1);
    ASSERT_TRUE(snake().InMerger);
    // Stops at the first frame that shows the flash, so the segment's position is read before it
    // can move on from the effect. The limit of 120 frames ends the wait if no merge happens.
    for (int frame = 0; frame < 120 && Shown("DashPurple").empty(); ++frame)
        RunFrames(1);
    ASSERT_EQ(Levels(), std::vector<int>{2});
    const glm::vec3 at = snake().Exorcisms[0]->Position();
    for (const char* effect : {"DashPurple", "BeamUpBlue"}) {
        ASSERT_EQ(Shown(effect).size(), 1u) << effect;
        ExpectNear(Shown(effect)[0]->transform().position(), at);
    }
    EXPECT_TRUE(IsSwelling(*snake().Exorcisms[0]));
}

// ---- Hits ---------------------------------------------------------------------------------------

// The number is shown once the damage is applied: a destroyed segment's transform is back in the
// pool by then, where it last stood.
TEST_F(PlayerViewMgrTest, AHitShowsItsDamageWhereItLandedAndADestroyedSegmentShattersInItsLevel) {
    InitBoth();
    HoldStill();
    SetBody({5, 3, 1});
    RunSeconds(0.5f);
    struct Case {
        const char* what;
        hex::Transform* hit;
        int damage;
        const char* shatter;
    };
    // The transforms are fetched before any hit, and the segment to be destroyed comes last, so no
    // index shifts under the earlier cases.
    const std::vector<Case> cases = {
        {"head", &head(), 7, nullptr},
        {"segment, survives", snake().Exorcisms[0]->Trans.Get(), 3, nullptr},
        {"segment, destroyed", snake().Exorcisms[1]->Trans.Get(), 1000, "Break 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read before the hit, because destroying the segment gives its transform back to the
        // pool.
        const glm::vec3 at = c.hit->position();
        Send::Post(msg::BeAttack{c.hit, c.damage});
        const std::vector<hex::GameObject*> numbers = Shown("Buckle blood");
        ASSERT_EQ(numbers.size(), 1u);
        ExpectNear(numbers[0]->transform().position(), at + glm::vec3(0, 2, 0));
        const auto* text =
            numbers[0]->transform().Find("Text (TMP)")->gameObject().GetComponent<hex::TextMesh>();
        EXPECT_EQ(text->text(), "-" + std::to_string(c.damage));
        if (c.shatter != nullptr) {
            ASSERT_EQ(Shown(c.shatter).size(), 1u);
            ExpectNear(Shown(c.shatter)[0]->transform().position(), at);
        }
        // Lets the number return to the pool, so the next case again finds exactly one shown.
        RunSeconds(2.1f);
    }
    // The hit of 3 left the level-5 segment in place; only the level-3 one is gone.
    EXPECT_EQ(Levels(), (std::vector<int>{5, 1}));
}

TEST_F(PlayerViewMgrTest, AHitOnTheHeadFlashesItRedAndBackToWhite) {
    InitBoth();
    RunFrames(1);
    Send::Post(msg::BeAttack{&head(), 1});
    float reddest = 1.0f;
    // A second of frames, twice the length of the flash, so both the peak and the return to white
    // fall inside the loop.
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        reddest = std::min(reddest, SkinColor().g);
        // White to red: green and blue fall together, red stays.
        EXPECT_EQ(SkinColor().r, 1.0f);
        EXPECT_EQ(SkinColor().g, SkinColor().b);
    }
    EXPECT_EQ(reddest, 0.0f);
    EXPECT_EQ(SkinColor(), hex::Color::white);
    EXPECT_FALSE(CoDelegator::IsRunning(view().flashRoutine));
    // The head's own material: every other user of the skin stays as it was.
    const auto* skin =
        head().Find(PlayerViewMgr::kSkinPath)->gameObject().GetComponent<hex::SkinnedMeshRenderer>();
    EXPECT_EQ(skin->sharedMaterial()->color(), hex::Color::white);

    // A segment's hit does not flash the head.
    Send::Post(msg::BeAttack{snake().Exorcisms[0]->Trans.Get(), 1});
    // A flash would show by now: three steps of 4/60 take green down to about 0.8.
    RunFrames(3);
    EXPECT_EQ(SkinColor(), hex::Color::white);
}

TEST_F(PlayerViewMgrTest, ASecondHitOnTheHeadStartsTheFlashOverFromWhiteAndItEndsWhite) {
    InitBoth();
    RunFrames(1);
    Send::Post(msg::BeAttack{&head(), 1});
    RunFrames(6);  // 0.1 s: well on the way to red
    // The fall is 4 per second and the hit itself takes the first step, so about seven steps of
    // 4/60 bring green to roughly 0.53.
    EXPECT_LT(SkinColor().g, 0.6f);
    // Copied before the second hit, which puts a new routine in flashRoutine.
    const hex::RoutineHandle first = view().flashRoutine;

    Send::Post(msg::BeAttack{&head(), 1});
    EXPECT_FALSE(CoDelegator::IsRunning(first));
    // One frame's rise from white, not the first flash carried on.
    EXPECT_NEAR(SkinColor().g, 1.0f - 4.0f / 60.0f, 1e-4f);
    float reddest = 1.0f;
    int frames = 0;
    // The frame limit keeps a flash that never ends from hanging the test; the 120 frames counted
    // would then fail the duration check below.
    while (CoDelegator::IsRunning(view().flashRoutine) && frames < 120) {
        RunFrames(1);
        ++frames;
        reddest = std::min(reddest, SkinColor().g);
    }
    EXPECT_EQ(reddest, 0.0f);
    EXPECT_EQ(SkinColor(), hex::Color::white);
    EXPECT_NEAR(frames / 60.0f, 0.5f, 3.0f / 60.0f);  // a quarter of a second each way
}

// ---- Eating -------------------------------------------------------------------------------------

TEST_F(PlayerViewMgrTest, EatingShowsTheEnemyInTheMouthThenABulgeRunsDownTheBody) {
    InitBoth();
    SetBody({3, 2, 1});
    RunSeconds(0.5f);  // the segments' own swells are over
    Send::Post(msg::DestoryEnemy{0});
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "吃人表现"));
    EXPECT_TRUE(Mouth().activeSelf());
    EXPECT_EQ(view().enemyInSnakeMouthAnim->TriggerCount("Pa"), 1);
    EXPECT_EQ(view().SnakeAnim->TriggerCount("Bite"), 1);
    EXPECT_TRUE(snake().FX_Spalash_L->activeSelf());
    EXPECT_TRUE(snake().FX_Spalash_R->activeSelf());

    // A second meal a second later: the first routine stops with the enemy still in the mouth.
    RunSeconds(1.0f);
    const hex::RoutineHandle first = view().eatingRoutine;
    Send::Post(msg::DestoryEnemy{0});
    EXPECT_FALSE(CoDelegator::IsRunning(first));
    EXPECT_TRUE(Mouth().activeSelf());
    EXPECT_EQ(view().enemyInSnakeMouthAnim->TriggerCount("Pa"), 2);
    EXPECT_EQ(view().SnakeAnim->TriggerCount("Bite"), 2);

    // Frames after the second meal at which the mouth empties and each segment starts to swell.
    int hiddenAt = -1;
    std::vector<int> swellAt(snake().Exorcisms.size(), -1);
    for (int frame = 1; frame <= 150; ++frame) {
        RunFrames(1);
        if (hiddenAt < 0 && !Mouth().activeSelf()) hiddenAt = frame;
        for (std::size_t i = 0; i < swellAt.size(); ++i) {
            if (swellAt[i] < 0 && IsSwelling(*snake().Exorcisms[i])) swellAt[i] = frame;
        }
    }
    // Counted from the second meal. Had the first routine run on, the mouth would have emptied
    // after about 30 frames, as a second of its 1.5 had already passed.
    EXPECT_NEAR(hiddenAt, 90, 1);  // 1.5 s
    for (std::size_t i = 0; i < swellAt.size(); ++i)
        EXPECT_NEAR(swellAt[i], 90 + 6 * static_cast<int>(i), 1) << i;  // one segment every 0.1 s
    EXPECT_FALSE(CoDelegator::IsRunning(view().eatingRoutine));
}

TEST_F(PlayerViewMgrTest, ASplashStillShownPlaysAgainAtTheNextMeal) {
    InitBoth();
    Send::Post(msg::DestoryEnemy{0});
    RunSeconds(1.0f);
    auto* splash = snake().FX_Spalash_L->GetComponent<hex::ParticleSystem>();
    ASSERT_NE(splash, nullptr);
    // The splash has run out by itself after a second, so the next meal has to start it again
    // rather than rely on one still playing.
    EXPECT_FALSE(splash->isPlaying());
    Send::Post(msg::DestoryEnemy{0});
    EXPECT_TRUE(splash->isPlaying());
}

// ---- Death --------------------------------------------------------------------------------------

TEST_F(PlayerViewMgrTest, TheDeathExplosionShowsAndHidesThreeSecondsLater) {
    InitBoth();
    view().SnakeExplosion();
    EXPECT_TRUE(view().explosion->activeSelf());
    // 2.9 s and then 3.1 s in all bracket the three-second delay without depending on the exact
    // frame.
    RunSeconds(2.9f);
    EXPECT_TRUE(view().explosion->activeSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(view().explosion->activeSelf());
}

// ---- The mouth sensor on the real head ----------------------------------------------------------

class MouthOnTheHeadTest : public PlayerViewMgrTest {
  protected:
    void SetUp() override {
        PlayerViewMgrTest::SetUp();
        loop.AddSystem(physics);
    }
    void TearDown() override {
        // The world is a member of this class and is destroyed before the base fixture's loop, so
        // it must leave the loop here, or the loop would keep a system that no longer exists.
        loop.RemoveSystem(physics);
        PlayerViewMgrTest::TearDown();
    }
    hex::PhysicsWorld physics;
};

TEST_F(MouthOnTheHeadTest, AnEnemyAheadOfTheHeadOpensTheMouth) {
    InitBoth();
    HoldStill();
    RunFrames(2);
    // The baseline: with nothing ahead, the sensor has not opened the mouth.
    ASSERT_EQ(snake().SnakeHeadAnimator->TriggerCount("Eat"), 0);

    hex::GameObject* enemy = hex::GameObject::Create("Enemy ahead");
    enemy->SetLayer("Enemy");
    enemy->AddComponent<hex::SphereCollider>()->SetRadius(0.3f);
    // Given in the head's own space, so the enemy is ahead whichever way the head faces.
    enemy->transform().SetPosition(head().TransformPoint({0, 0.5f, 2.0f}));
    RunFrames(3);
    // The enemy stays where it is for all three frames, yet the trigger is set once: the mouth
    // answers to the entry, not to each frame of contact.
    EXPECT_EQ(snake().SnakeHeadAnimator->TriggerCount("Eat"), 1);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "SnakeMouthOpenProxy OnTriggerEnter"));
}

}  // namespace
}  // namespace hexgame::snaketest
