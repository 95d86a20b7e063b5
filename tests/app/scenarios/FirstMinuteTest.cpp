// The whole game on a first start, as a new player meets it: the first-run guide's coach marks
// and its strike line (once, never again, skippable, never on a resumed run), and the defeat
// window telling what dealt the lethal hit and where it came from, for each kind of shot.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioFixture.h"
#include "app/autopilot/Autopilot.h"
#include "app/driver/DebugShot.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleMgr.h"
#include "game/Enemies/RandomLaunchMgr.h"
#include "game/Framework/Send.h"
#include "game/Snake/PlayerMgr.h"
#include "game/UI/BattleWindow.h"
#include "game/UI/FirstRunGuide.h"
#include "game/UI/GameOverWindow.h"
#include "game/UI/GuideWindow.h"
#include "game/UI/WindowMgr.h"

namespace hexapp::scenario {
namespace {

using hexgame::BattleMgr;
using hexgame::BattleState;
using hexgame::FirstRunGuide;
using hexgame::GuideWindow;
using hexgame::PlayerMgr;
using hexgame::WindowMgr;

constexpr const char* kNext = "Win_GuideWindow/Root/Shade";

class FirstMinuteTest : public ScenarioFixture {
  protected:
    static BattleMgr& battle() { return BattleMgr::Instance(); }
    static PlayerMgr& snake() { return PlayerMgr::Instance(); }
    static bool GuideOpen() { return WindowMgr::Instance().IsOpen<GuideWindow>(); }
    static GuideWindow& guide() { return *GuideWindow::Instance(); }
    std::int32_t StoredStep() const { return store.GetInt(std::string(FirstRunGuide::kStepKey), -1); }

    // Plays on (finger held) until a strike has put its marker down, at most 12 s.
    bool PlayUntilAStrikeMarker() {
        for (int i = 0; i < 720; ++i) {
            Frames(1);
            if (!hexgame::RandomLaunchMgr::Instance().Launchings.empty()) return true;
        }
        return false;
    }
    // The centre of the guide's ring, in canvas units.
    static glm::vec2 RingCentre() {
        return hex::RectTransform::Of(*Finger::FindUi("Win_GuideWindow/Root/Ring"))->CanvasRect().center();
    }
};

TEST_F(FirstMinuteTest, AFirstStartShowsThreeMarksThenTheStrikeLineOnceAndNeverAgain) {
    PassTheOpening();
    Frames(20);
    ASSERT_TRUE(GuideOpen());
    EXPECT_EQ(guide().mark(), GuideWindow::Mark::Steer);
    EXPECT_EQ(guide().txtLine->text(), "drag to steer and eat enemies");
    hexgame::BattleWindow& hud = *hexgame::BattleWindow::Instance();
    EXPECT_TRUE(hud.ctrlRegionRT->CanvasRect().Contains(RingCentre())) << "the first mark rings the joystick";
    EXPECT_EQ(battle().State(), BattleState::Pause);

    Click(kNext);
    EXPECT_EQ(guide().mark(), GuideWindow::Mark::Kills);
    EXPECT_EQ(guide().txtLine->text(), "eat 30 enemies to win the level");
    EXPECT_TRUE(hex::RectTransform::Of(hud.NeedKillTR->gameObject())->CanvasRect().Contains(RingCentre()))
        << "the second mark rings the kill counter";
    Click(kNext);
    EXPECT_EQ(guide().mark(), GuideWindow::Mark::Merge);
    Click(kNext);
    EXPECT_FALSE(GuideOpen());
    EXPECT_EQ(hud.Tip->text(), "START GAME");
    EXPECT_FALSE(Shown("Win_BattleWindow/Root/HP")) << "the start form is back";
    EXPECT_EQ(StoredStep(), static_cast<int>(FirstRunGuide::Step::StrikeLinePending));
    EXPECT_EQ(battle().State(), BattleState::Pause) << "the marks start nothing";

    TouchAndHold();
    EXPECT_EQ(battle().State(), BattleState::Game);
    ASSERT_TRUE(PlayUntilAStrikeMarker());
    ASSERT_TRUE(GuideOpen());
    EXPECT_EQ(guide().mark(), GuideWindow::Mark::Strike);
    EXPECT_EQ(guide().txtLine->text(), "missiles fall on the red mark: steer away");
    EXPECT_EQ(battle().State(), BattleState::Pause);
    EXPECT_EQ(hex::Time::timeScale(), 0.0f);
    Lift();
    Frames(20);
    Click(kNext);
    EXPECT_FALSE(GuideOpen());
    EXPECT_EQ(StoredStep(), static_cast<int>(FirstRunGuide::Step::Done));
    TouchAndHold();
    EXPECT_EQ(battle().State(), BattleState::Game);

    // A later first start on the same store (the run erased, as a defeat leaves it): the opening
    // plays, the guide does not, and strikes pause nothing.
    Lift();
    store.SetInt("HASLocalData", 0);
    StartGame();
    PassTheOpening();
    Frames(20);
    EXPECT_FALSE(GuideOpen());
    TouchAndHold();
    ASSERT_TRUE(PlayUntilAStrikeMarker());
    Frames(1);
    EXPECT_FALSE(GuideOpen());
    EXPECT_EQ(battle().State(), BattleState::Game);
}

TEST_F(FirstMinuteTest, SkipEndsTheWholeGuide) {
    PassTheOpening();
    SkipTheGuide();
    EXPECT_FALSE(GuideOpen());
    EXPECT_EQ(StoredStep(), static_cast<int>(FirstRunGuide::Step::Done));
    EXPECT_EQ(hexgame::BattleWindow::Instance()->Tip->text(), "START GAME");
    TouchAndHold();
    ASSERT_TRUE(PlayUntilAStrikeMarker());
    Frames(1);
    EXPECT_FALSE(GuideOpen()) << "no strike line after a skip";
    EXPECT_EQ(battle().State(), BattleState::Game);
}

TEST_F(FirstMinuteTest, ARunResumedFromAStoreWithoutTheGuideNeverMeetsIt) {
    PassTheOpening();
    SkipTheGuide();
    TouchAndHold();
    Seconds(1.0f);
    Lift();
    ASSERT_EQ(store.GetInt("HASLocalData", 0), 1);
    // A store written before the guide existed: a run, no guide step.
    store.DeleteKey(std::string(FirstRunGuide::kStepKey));
    StartGame();
    Frames(20);
    EXPECT_FALSE(GuideOpen());
    EXPECT_EQ(StoredStep(), static_cast<int>(FirstRunGuide::Step::Done));
    TouchAndHold();
    ASSERT_TRUE(PlayUntilAStrikeMarker());
    Frames(1);
    EXPECT_FALSE(GuideOpen());
}

TEST_F(FirstMinuteTest, TheAutopilotReadsThroughTheGuideAndPlaysOn) {
    PassTheOpening();
    Autopilot pilot;
    bool sawStrikeLine = false;
    for (int i = 0; i < 20 * 60; ++i) {
        pilot.BeforeFrame(*game);
        game->Frame(kFrame);
        sawStrikeLine |= GuideOpen() && guide().mark() == GuideWindow::Mark::Strike;
    }
    EXPECT_TRUE(sawStrikeLine);
    EXPECT_EQ(StoredStep(), static_cast<int>(FirstRunGuide::Step::Done));
    EXPECT_FALSE(GuideOpen());
    EXPECT_EQ(battle().State(), BattleState::Game);
    EXPECT_GT(pilot.Summary().kills, 0);
}

// ---- What ended the run -------------------------------------------------------------------------

struct DeathCase {
    const char* name;
    hexgame::HitCause kind;
    const char* words;
    const char* from;
    const char* icon;
};

// An arrow from the head's right, a laser bolt from its left, a missile on its path.
const DeathCase kDeaths[] = {
    {"arrow", hexgame::HitCause::Arrow, "AN ARCHER'S ARROW", "FROM THE RIGHT", "icon_arrow"},
    {"laser", hexgame::HitCause::Laser, "A LASER SHOOTER'S BOLT", "FROM THE LEFT", "icon_laser"},
    {"missile", hexgame::HitCause::Missile, "A MISSILE", "FELL ON ITS RED MARK", "icon_missile"},
};

class DeathCauseTest : public FirstMinuteTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathCauseTest, TheDefeatWindowTellsWhatDealtTheLastHitAndWhereFrom) {
    const DeathCase& death = GetParam();
    PassTheOpening();
    SkipTheGuide();
    TouchAndHold();
    Seconds(0.5f);
    // Down to one hit point by a scripted hit, which tells nothing of its sender.
    hexgame::Send::Post(hexgame::msg::BeAttack{snake().SnakeHead(), snake().HP - 1});
    ASSERT_EQ(snake().HP, 1);
    std::string why;
    ASSERT_TRUE(DebugShot::Fire(death.kind, why)) << why;
    for (int i = 0; i < 300 && battle().State() != BattleState::GameOver; ++i)
        Frames(1);
    ASSERT_EQ(battle().State(), BattleState::GameOver) << death.name << " did not land";
    Lift();
    Seconds(3.2f);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen<hexgame::GameOverWindow>());
    auto text = [](const char* path) { return Finger::FindUi(path)->GetComponent<hex::Text>()->text(); };
    EXPECT_EQ(text("Win_GameOverWindow/Root/Cause/Text"), death.words);
    EXPECT_EQ(text("Win_GameOverWindow/Root/Cause/From"), death.from);
    ASSERT_TRUE(Shown("Win_GameOverWindow/Root/Cause/Radar/Source"));
    const hex::Image* icon =
        Finger::FindUi("Win_GameOverWindow/Root/Cause/Radar/Source")->GetComponent<hex::Image>();
    ASSERT_TRUE(icon->sprite());
    EXPECT_EQ(icon->sprite()->name, death.icon);
    EXPECT_EQ(text("Win_GameOverWindow/Root/Stats/Level/Value"), "1");
    EXPECT_EQ(text("Win_GameOverWindow/Root/Stats/Kills/Value"), std::to_string(battle().HasKill));
    // The buttons are where they were.
    EXPECT_TRUE(Shown("Win_GameOverWindow/Root/Button/btnRevice"));
    EXPECT_TRUE(Shown("Win_GameOverWindow/Root/Button/btnReopen"));
}

INSTANTIATE_TEST_SUITE_P(EachKind, DeathCauseTest, ::testing::ValuesIn(kDeaths),
                         [](const ::testing::TestParamInfo<DeathCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace hexapp::scenario
