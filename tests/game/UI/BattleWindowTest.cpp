// The battle HUD in a live battle: the start form, steering by touch, the pause and save on
// lifting the finger, the kill counter, the hit-point bar and its low-health overlay, the gold and
// energy, and the advertisement offer's cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "BattleUiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Framework/GameStateMgr.h"
#include "game/Framework/RefSnake.h"
#include "game/Meta/LoadingWindow.h"
#include "game/UI/BloodVolumeWindow.h"
#include "game/World/SwellThenRestore.h"

namespace hexgame::uitest {
namespace {

// Adds shared probes to the live battle fixture: lookups of HUD parts by path, the knob and
// heading as vectors, and a way to give the head a chosen maximum of hit points. The probes only
// read state, except UseHeadMaxHP, which swaps the snake's record for a copy owned by the fixture.
class BattleWindowTest : public BattleUiFixture {
  protected:
    // Paths below the HUD's own transform, hidden in the start form and shown from the first touch
    // on. A renamed node would still pass the hidden check, because a missing path counts as not
    // shown; the shown check after the touch is what catches it.
    static constexpr const char* kHudGroups[] = {"Root/Operating range", "Root/NeedKill", "Root/HP",
                                                 "Root/progress bar BG", "Root/Gold coin limit"};

    // Uses the hierarchy's state rather than the object's own flag, so a group under a hidden
    // parent also counts as hidden.
    static bool GroupShown(BattleWindow& hud, const char* path) {
        hex::Transform* group = hud.transform().Find(path);
        return group && group->gameObject().activeInHierarchy();
    }
    // Local to the knob's parent, so zero means the knob rests in the centre.
    static glm::vec3 Knob(BattleWindow& hud) { return hud.joyStick->transform().localPosition(); }
    static glm::vec3 Heading() { return PlayerInput::Instance().moveInput; }
    glm::vec3 Head() { return snake().SnakeHead()->position(); }
    static bool TipShown(BattleWindow& hud) { return hud.TipShowItem->activeInHierarchy(); }

    // The head's maximum hit points become `max`, whatever the body's levels.
    void UseHeadMaxHP(std::int32_t max) {
        // Copying the current record first keeps the segment values. A second call in the same
        // test copies headRecord onto itself and then changes the maximum in place.
        headRecord = *snake().RefSnake;
        headRecord.HeadBaseHP = max;
        headRecord.HeadLvUpHP = 0;
        snake().RefSnake = &headRecord;
    }
    // Both rects are in canvas space, so their difference is the bar's offset from its parent's
    // left edge wherever the pivots are. The parent must carry a RectTransform.
    static float LeftEdgeInParent(hex::RectTransform& bar) {
        auto* parent = bar.transform().parent()->gameObject().GetComponent<hex::RectTransform>();
        return bar.CanvasRect().x - parent->CanvasRect().x;
    }

    // A member rather than a local in UseHeadMaxHP, because the snake keeps a pointer to it for
    // the rest of the test.
    RefSnake headRecord;
};

// ---- Start form and touch ---------------------------------------------------------------------

TEST_F(BattleWindowTest, TheLoadingScreenGivesWayToTheHudInItsStartFormAndTheFirstTouchStarts) {
    // No frame runs between a state switch and the checks after it, so the switch itself has to
    // open and close the windows.
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    EXPECT_TRUE(IsOpen(LoadingWindow::kWindowName));

    GameStateMgr::Instance().SwitchState(GameState::Main);
    EXPECT_FALSE(IsOpen(LoadingWindow::kWindowName));
    ASSERT_TRUE(IsOpen(BattleWindow::kWindowName));
    BattleWindow& hud = *BattleWindow::Instance();
    for (const char* group : kHudGroups)
        EXPECT_FALSE(GroupShown(hud, group)) << group;
    EXPECT_TRUE(TipShown(hud));
    EXPECT_EQ(hud.Tip->text(), "START GAME");

    // Press also runs one frame, in which the touch is delivered; the state, time scale and groups
    // are therefore checked right after it.
    Press();
    EXPECT_EQ(battle().State(), BattleState::Game);
    EXPECT_EQ(hex::Time::timeScale(), 1.0f);
    EXPECT_FALSE(TipShown(hud));
    for (const char* group : kHudGroups)
        EXPECT_TRUE(GroupShown(hud, group)) << group;
    EXPECT_EQ(hud.Tip->text(), "PAUSED");  // for the next pause
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "StartInput"));
}

TEST_F(BattleWindowTest, PressAndHoldKeepsTheHeadingAndTheKnobCentredWhileTheBattleRuns) {
    BattleWindow& hud = OpenHud();
    // Heading and position are taken before the touch, so a press that turned the snake would show
    // up as a difference.
    const glm::vec3 heading = Heading();
    const glm::vec3 start = Head();
    Press();
    RunSeconds(1.0f);
    EXPECT_EQ(Heading(), heading);
    EXPECT_EQ(Knob(hud), glm::vec3(0.0f));
    EXPECT_EQ(battle().State(), BattleState::Game);
    const glm::vec3 moved = Head() - start;
    // A lower bound only: it proves the head travelled without fixing the speed. It also keeps the
    // vector long enough to normalise on the next line.
    EXPECT_GT(glm::length(moved), 2.0f);
    EXPECT_NEAR(glm::dot(glm::normalize(moved), heading), 1.0f, 1e-3f);
}

struct DragCase {
    glm::vec2 offset;  // screen pixels from the press
    glm::vec2 knob;    // where the knob rests, reach 110
};

TEST_F(BattleWindowTest, ADragTurnsTheSnakeTowardTheFingerAndTheKnobStopsAtItsReach) {
    // The reach limits the length of the knob's offset, not each axis: 110 / sqrt(2) is about
    // 77.78 on both axes, which together give 110 again.
    const float diagonal = 110.0f / std::sqrt(2.0f);
    // An offset of 300 is cut to 110, one of 60 lies within the reach and stays 60, and (-300,
    // -300), about 424 long, is cut along its own direction.
    const DragCase cases[] = {
        {{300.0f, 0.0f}, {110.0f, 0.0f}},
        {{60.0f, 0.0f}, {60.0f, 0.0f}},
        {{-300.0f, -300.0f}, {-diagonal, -diagonal}},
    };
    BattleWindow& hud = OpenHud();
    // The expected knob positions are written for a reach of 110, so the cases mean nothing with
    // another value.
    ASSERT_FLOAT_EQ(hud.joyStickMaxMoveDis, 110.0f);
    // The cases share one battle, so each starts from the heading the last one left. The third has
    // to turn the snake by 135 degrees.
    for (const DragCase& c : cases) {
        Press();
        DragTo(kFinger + c.offset);
        RunSeconds(1.5f);  // a half turn takes a second
        // Screen up becomes world +z, and the height stays zero.
        const glm::vec3 wanted = glm::normalize(glm::vec3(c.offset.x, 0.0f, c.offset.y));
        EXPECT_NEAR(glm::dot(Heading(), wanted), 1.0f, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(Knob(hud).x, c.knob.x, 1e-3f);
        EXPECT_NEAR(Knob(hud).y, c.knob.y, 1e-3f);
        const glm::vec3 before = Head();
        RunSeconds(0.25f);
        EXPECT_GT(glm::dot(Head() - before, wanted), 0.5f) << "the head goes where the finger points";
        // Ends the gesture so the next press sets a new origin for its drag; without it the
        // offsets would be measured from the old one.
        Lift(kFinger + c.offset);
    }
}

TEST_F(BattleWindowTest, LiftingTheFingerPausesAtOnceSavesTheRunAndFreezesTheBarAndTheOffer) {
    BattleWindow& hud = OpenHud();
    // The flag must be unset here, or finding it set after the lift would not show that the lift
    // saved the run.
    ASSERT_FALSE(LocalSave::GetBool(BattleMgr::HASLocalData, false));
    Press();
    DragTo(kFinger + glm::vec2(200.0f, 0.0f));
    RunSeconds(1.0f);
    // A bar already at its goal would stand still with or without a pause; forcing a width of 600
    // gives it a distance to cover.
    hud.HP_TR->SetSizeDelta({600.0f, hud.HP_TR->sizeDelta().y});  // the bar still easing

    Lift(kFinger + glm::vec2(200.0f, 0.0f));
    EXPECT_EQ(hex::Time::timeScale(), 0.0f);
    EXPECT_EQ(battle().State(), BattleState::Pause);
    EXPECT_TRUE(TipShown(hud));
    EXPECT_EQ(hud.Tip->text(), "PAUSED");
    EXPECT_EQ(Knob(hud), glm::vec3(0.0f));
    EXPECT_FALSE(hud.OpenCtrl);
    EXPECT_TRUE(LocalSave::GetBool(BattleMgr::HASLocalData, false));
    // The fallback of -1 makes a missing key fail the comparison, as a living head has positive
    // hit points.
    EXPECT_EQ(LocalSave::GetInt(PlayerMgr::HeadHP, -1), snake().HP);

    // Taken after the lift's own frame, so the five seconds that follow run wholly at time scale
    // zero and the comparisons can be exact.
    const glm::vec3 head = Head();
    const float width = hud.HP_TR->sizeDelta().x;
    const float offerTimer = hud.ADMergeTimer;
    RunSeconds(5.0f);
    EXPECT_EQ(Head(), head);
    EXPECT_EQ(hud.HP_TR->sizeDelta().x, width);
    EXPECT_EQ(hud.ADMergeTimer, offerTimer);

    Press();  // the next touch resumes
    EXPECT_EQ(hex::Time::timeScale(), 1.0f);
    EXPECT_EQ(battle().State(), BattleState::Game);
    EXPECT_FALSE(TipShown(hud));
}

// ---- Kill counter, hit points, gold, energy ---------------------------------------------------

TEST_F(BattleWindowTest, TheKillCounterCountsTowardTheLevelsGoalAndSwellsOnEveryKill) {
    // The index counts from zero: 2 reads as "LEVEL 3" and has a goal of 90 kills. It is set
    // before the HUD opens, so the first text already shows it.
    battle().GameLVIndex = 2;
    BattleWindow& hud = OpenHud();
    EXPECT_EQ(hud.txtNeedKill->text(), "0/90");
    EXPECT_EQ(hud.transform().Find("Root/Level/Text")->gameObject().GetComponent<hex::Text>()->text(),
              "LEVEL 3");
    auto* swell = hud.NeedKillTR->gameObject().GetComponent<SwellThenRestore>();
    ASSERT_NE(swell, nullptr);
    EXPECT_TRUE(swell->isWord);
    // The swell is already on when the HUD opens. A second of play lets it finish and the scale
    // return to 1, so the swell seen further down can only come from the kill.
    Press();
    RunSeconds(1.0f);
    EXPECT_FALSE(swell->isWord);
    EXPECT_EQ(hud.NeedKillTR->localScale(), glm::vec3(1.0f));

    Kill();
    EXPECT_EQ(hud.txtNeedKill->text(), "1/90");
    EXPECT_TRUE(swell->isWord);
    // Three frames are enough for the scale to leave 1, and too few for the swell to be over.
    RunFrames(3);
    EXPECT_GT(hud.NeedKillTR->localScale().x, 1.0f);
}

TEST_F(BattleWindowTest, TheHitPointBarGrowsFortyUnitsPerThousandAndKeepsItsLeftEdge) {
    // The maximum and the current value are set before the HUD opens, so it starts with these
    // numbers instead of counting up to them.
    UseHeadMaxHP(3000);
    snake().HP = 3000;
    BattleWindow& hud = OpenHud();
    EXPECT_FLOAT_EQ(hud.GoalLenght, 240.0f);
    EXPECT_EQ(hud.HpText->text(), "3000 / 3000");
    // No touch is needed: the bar eases in the start form too. Its goal is known at once, the
    // width only after some time.
    RunSeconds(4.0f);
    EXPECT_NEAR(hud.HP_TR->sizeDelta().x, 240.0f, 0.01f);
    EXPECT_NEAR(hud.HP_TR->transform().localPosition().x, 160.0f, 0.01f);
    EXPECT_NEAR(LeftEdgeInParent(*hud.HP_TR), BattleWindow::Positionoff, 0.01f);
}

// A very large maximum would run the bar off the screen: it stops at the end of its panel.
TEST_F(BattleWindowTest, TheHitPointBarStopsGrowingAtTheEndOfItsPanel) {
    UseHeadMaxHP(99'999);
    snake().HP = 99'999;
    BattleWindow& hud = OpenHud();
    auto* panel = hud.HP_TR->transform().parent()->gameObject().GetComponent<hex::RectTransform>();
    // The longest bar leaves Positionoff free on the left of the panel and 10 units on the right.
    EXPECT_FLOAT_EQ(hud.GoalLenght, panel->rect().width - BattleWindow::Positionoff - 10.0f);
    EXPECT_EQ(hud.HpText->text(), "99999 / 99999");
    RunSeconds(4.0f);
    // Compares right edges in canvas space after the easing, so it checks the drawn bar and not
    // just its goal.
    EXPECT_LE(hud.HP_TR->CanvasRect().x + hud.HP_TR->CanvasRect().width,
              panel->CanvasRect().x + panel->CanvasRect().width);
}

// The card choice dims the battle: the "PAUSED" banner would show through between its cards.
TEST_F(BattleWindowTest, ThePausedBannerHidesWhileAWindowCoversTheBattle) {
    BattleWindow& hud = OpenHud();
    Press();
    Lift();
    ASSERT_TRUE(TipShown(hud));
    WindowMgr::Instance().OpenWindow("CardWindow");
    RunFrames(1);
    EXPECT_FALSE(TipShown(hud));
    WindowMgr::Instance().CloseWindow("CardWindow");
    // Nothing has touched the screen since the lift, so the battle is still paused and the banner
    // returns because the window closed.
    RunSeconds(1.0f);
    EXPECT_TRUE(TipShown(hud)) << "back once the window has gone";
}

TEST_F(BattleWindowTest, TheHitPointNumbersCountTowardANewMaximumInsteadOfJumping) {
    UseHeadMaxHP(3000);
    snake().HP = 3000;
    BattleWindow& hud = OpenHud();
    // Changes the record and the hit points behind the HUD's back; it learns of them from the
    // message posted by the heal of zero.
    UseHeadMaxHP(4000);
    snake().HP = 4000;
    snake().HealHead(0.0f);  // posts the heal the HUD listens to
    EXPECT_EQ(hud.HpText->text(), "3000 / 3000") << "no jump";
    // Six frames land somewhere between the two values; the test fixes neither the speed nor the
    // number shown on the way.
    RunFrames(6);
    const std::string between = hud.HpText->text();
    EXPECT_NE(between, "3000 / 3000");
    EXPECT_NE(between, "4000 / 4000");
    RunSeconds(2.0f);
    EXPECT_EQ(hud.HpText->text(), "4000 / 4000");
}

struct HealthCase {
    std::int32_t hp;
    bool overlay;
};

TEST_F(BattleWindowTest, BelowThirtyPercentOfTheHeadsHitPointsTheLowHealthOverlayShows) {
    UseHeadMaxHP(3000);
    BattleWindow& hud = OpenHud();
    // 30 percent of 3000 is 900, and the limit is strict: 899 shows the overlay, 900 does not. The
    // order alternates, so from the second case on each one has to switch the overlay.
    const HealthCase cases[] = {{899, true}, {900, false}, {1, true}, {3000, false}};
    for (const HealthCase& c : cases) {
        snake().HP = c.hp;
        snake().HealHead(0.0f);  // posts the heal the HUD listens to
        EXPECT_EQ(IsOpen(BloodVolumeWindow::kWindowName), c.overlay) << c.hp;
        EXPECT_FLOAT_EQ(hud.GoalFillCount, static_cast<float>(c.hp) / 3000.0f);
    }
    // The last case left the overlay closed. 100 of 3000 opens it again, so that closing the HUD
    // has something to take away.
    snake().HP = 100;
    snake().HealHead(0.0f);
    WindowMgr::Instance().CloseWindow<BattleWindow>();
    EXPECT_FALSE(IsOpen(BloodVolumeWindow::kWindowName)) << "the overlay goes with the HUD";
}

TEST_F(BattleWindowTest, TheLowHealthOverlayLetsTouchesThroughToTheHud) {
    BattleWindow& hud = OpenHud();
    WindowMgr::Instance().OpenWindow<BloodVolumeWindow>();
    RunFrames(1);
    // The raycast returns the object that would receive the touch, which must be the HUD's touch
    // region even with the overlay open.
    EXPECT_EQ(events.Raycast(kFinger), &hud.allRegion->gameObject());
    Press();
    EXPECT_EQ(battle().State(), BattleState::Game);
}

TEST_F(BattleWindowTest, GoldAndEnergyFollowTheirManagers) {
    // Set before the HUD exists, so it has to read the current amounts when it opens; the later
    // change to 1234 tests the update while it is open.
    CurrencyMgr::Instance().SetGold(70);
    CardMgr::Instance().SetEnergy(5);
    BattleWindow& hud = OpenHud();
    EXPECT_EQ(hud.txtGold->text(), "70");
    EXPECT_FLOAT_EQ(hud.imgProgress->fillAmount(), 0.25f);
    CurrencyMgr::Instance().SetGold(1234);
    EXPECT_EQ(hud.txtGold->text(), "1,234") << "grouped, so the largest amounts fit";

    WindowMgr::Instance().CloseWindow<BattleWindow>();
    // The text is read through the same reference after the close and must still hold the last
    // amount heard while open.
    CurrencyMgr::Instance().SetGold(5);
    EXPECT_EQ(hud.txtGold->text(), "1,234") << "a closed HUD hears nothing";
}

// ---- Advertisement offer ----------------------------------------------------------------------

TEST_F(BattleWindowTest, AnOfferComesAfterThirtySecondsOfPlayAndGoesAfterTen) {
    SetBody({4, 2, 1});
    BattleWindow& hud = OpenHud();
    Press();
    // 29.8 and then 0.4 seconds bracket the 30 second mark, leaving room for the frame spent on
    // the press.
    RunSeconds(29.8f);
    EXPECT_FALSE(Shown(hud.btnADMerge));
    RunSeconds(0.4f);
    ASSERT_TRUE(Shown(hud.btnADMerge));
    EXPECT_EQ(hud.ADMergeLv, 3);  // the second level of the body
    // About 5.2 of the offer's 10 seconds have passed by now, hence the tolerance of 0.05 around
    // one half.
    RunSeconds(5.0f);
    EXPECT_NEAR(hud.imgADMergeProcessBar->fillAmount(), 0.5f, 0.05f);
    RunSeconds(5.0f);
    EXPECT_FALSE(Shown(hud.btnADMerge));
    // The wait starts again when the offer ends, not when it appeared: 29.5 seconds more is still
    // just short of 30, and one further second passes it.
    RunSeconds(29.5f);
    EXPECT_FALSE(Shown(hud.btnADMerge));
    RunSeconds(1.0f);
    EXPECT_TRUE(Shown(hud.btnADMerge));
}

struct AdCase {
    bool watched;
    std::size_t segmentsAdded;
};

TEST_F(BattleWindowTest, AWatchedOfferAddsASegmentOfItsLevelAndAnUnfinishedOneAddsNothing) {
    // Both cases run in one battle, so the body, the answer and the timer are set anew in each
    // round.
    for (const AdCase& c : {AdCase{true, 1}, AdCase{false, 0}}) {
        SetBody({4, 2});
        BattleWindow& hud = OpenHud();
        ads.answer = c.watched ? hextest::FakeAdProvider::Answer::WatchToTheEnd
                               : hextest::FakeAdProvider::Answer::CloseEarly;
        // Puts the timer at the end of its cycle, so the single frame of the press brings the
        // offer up without 30 seconds of play.
        hud.ADMergeTimer = BattleWindow::ADMergeCycle;
        Press();
        Lift();  // paused: the player taps the offer
        ASSERT_TRUE(Shown(hud.btnADMerge));
        const std::size_t before = snake().Exorcisms.size();
        Click(hud.btnADMerge);
        Press();  // the reward arrives in play time
        RunSeconds(0.5f);
        EXPECT_EQ(snake().Exorcisms.size(), before + c.segmentsAdded) << c.watched;
        if (c.watched) {
            // The new segment of level 3 takes its place between 4 and 2 instead of going to the
            // tail.
            EXPECT_EQ(Levels(), (std::vector<int>{4, 3, 2}));
            EXPECT_FALSE(Shown(hud.btnADMerge));
        } else {
            EXPECT_TRUE(Shown(hud.btnADMerge));
            // Closing the advertisement early leaves the offer up; a full stay of play time is
            // enough to see it expire.
            RunSeconds(BattleWindow::ADMergeStay);
            EXPECT_FALSE(Shown(hud.btnADMerge)) << "the unfinished offer still runs out";
        }
        // Releases the finger from the press that resumed play, so the next round begins with none
        // down.
        Lift();
    }
    // One per round: the advertisement closed early was shown as well, so the missing segment is
    // not due to a tap that never arrived.
    EXPECT_EQ(ads.rewardedShown, 2);
}

}  // namespace
}  // namespace hexgame::uitest
