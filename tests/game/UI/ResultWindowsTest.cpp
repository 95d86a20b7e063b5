// The windows around the battle: the black curtain's slide and fade, the victory window's way
// into the shop and the next level, the game-over window's restart and revive, the low-health
// overlay's pulse, and the layers and groups the flows rely on.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "BattleUiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Cards/StoreVictoryWindow.h"
#include "game/Meta/LoadingWindow.h"
#include "game/UI/BlackWindow.h"
#include "game/UI/BloodVolumeWindow.h"
#include "game/UI/GameOverWindow.h"
#include "game/UI/GameVictoryWindow.h"
#include "game/UI/WindowInfo.h"

namespace hexgame::uitest {
namespace {

class ResultWindowsTest : public BattleUiFixture {
  protected:
    static BlackWindow& Curtain() { return *BlackWindow::Instance(); }
    static float CurtainAlpha() { return Curtain().BlackIma->color().a; }
    // Down means both at the end of the slide and fully opaque; a curtain in place but still
    // fading doesn't count.
    static bool CurtainDown() { return Curtain().CurtainY() <= 0.0f && CurtainAlpha() == 1.0f; }

    // Plays until the battle is lost and the game-over window is up (3 s after the death).
    GameOverWindow& LoseTheRun() {
        battle().StartBattle();
        battle().GameOver();
        // Half a second more than the delay, so the window is up whatever the exact frame.
        RunSeconds(3.5f);
        EXPECT_TRUE(IsOpen(GameOverWindow::kWindowName));
        return *GameOverWindow::Instance();
    }
    // Plays the level to its goal; the victory window opens (and its open animation ends).
    GameVictoryWindow& WinTheLevel() {
        WindowMgr::Instance().OpenWindow<BattleWindow>();
        battle().StartBattle();
        // One kill short of the goal, so the single kill below wins the level.
        battle().HasKill = battle().NeedKill() - 1;  // no card offer on the way
        Kill();
        RunSeconds(0.5f);
        EXPECT_TRUE(IsOpen(GameVictoryWindow::kWindowName));
        return *GameVictoryWindow::Instance();
    }
};

// ---- Curtain ----------------------------------------------------------------------------------

struct ScreenCase {
    int width;
    int height;
};

TEST_F(ResultWindowsTest, TheCurtainCoversInTwoSecondsFadingInAsItSlidesDown) {
    // The second screen is taller in proportion, 20:9 against 16:9, so a slide distance fixed for
    // one of them would miss the halfway mark on the other.
    for (const ScreenCase& screen : {ScreenCase{1080, 1920}, ScreenCase{1440, 3200}}) {
        hex::UiScreen::SetSize(screen.width, screen.height);
        const float height = hex::UiScreen::CanvasSize().y;
        // Counted instead of flagged, so a callback that ran twice would be noticed. The callback
        // holds a reference to this local and has to be finished with before the round ends.
        int covered = 0;
        Curtain().OpenBlack([&covered] { ++covered; });
        EXPECT_TRUE(IsOpen(BlackWindow::kWindowName));
        RunSeconds(1.0f);
        EXPECT_NEAR(Curtain().CurtainY(), height * 0.5f, height * 0.01f) << screen.height;
        EXPECT_NEAR(CurtainAlpha(), 0.5f, 0.01f);
        EXPECT_EQ(covered, 0);
        // Together with the first second this makes 2.02, a frame or so beyond the two seconds the
        // slide takes.
        RunSeconds(1.02f);
        EXPECT_TRUE(CurtainDown());
        EXPECT_EQ(covered, 1);
        RunSeconds(1.0f);
        EXPECT_TRUE(CurtainDown()) << "the curtain stays down";
        EXPECT_EQ(covered, 1);

        int cleared = 0;
        Curtain().CloseBlack([&cleared] { ++cleared; });
        RunSeconds(1.0f);
        EXPECT_NEAR(CurtainAlpha(), 0.5f, 0.01f);
        // The window stays open until the fade is complete; only then does it close and report
        // back.
        EXPECT_TRUE(IsOpen(BlackWindow::kWindowName));
        RunSeconds(1.02f);
        EXPECT_EQ(cleared, 1);
        EXPECT_FALSE(IsOpen(BlackWindow::kWindowName));
    }
}

TEST_F(ResultWindowsTest, TheCurtainIsDrawnAboveTheHudAndBelowTheShopAndSwallowsTapsWhileDown) {
    // The settings are available from the window instances without opening any of them.
    const WindowInfo* hud = BattleWindow::Instance()->windowInfo();
    const WindowInfo* curtain = BlackWindow::Instance()->windowInfo();
    const WindowInfo* shop = StoreVictoryWindow::Instance()->windowInfo();
    ASSERT_TRUE(hud && curtain && shop);
    // A higher window type is drawn further in front, and the order of the types also decides
    // which window gets a tap.
    EXPECT_GT(curtain->windowType, hud->windowType);
    EXPECT_LT(curtain->windowType, shop->windowType);

    OpenHud();
    // No callback is given and nobody closes the curtain, so it is still down when the tap comes.
    Curtain().OpenBlack({});
    RunSeconds(2.1f);
    Press();
    // On an uncovered HUD the same press would start the battle, so an unchanged state shows that
    // the HUD never received it.
    EXPECT_EQ(battle().State(), BattleState::Wait) << "the tap went to the curtain";
}

// ---- Level change -----------------------------------------------------------------------------

TEST_F(ResultWindowsTest, NextLevelOpensTheShopBehindTheCoveredScreenAndTheLevelShowsWhenTheShopIsLeft) {
    // Some starting gold makes the number in the window more than a bare zero. The texts are
    // compared with the managers and not with 90, so anything the winning kill adds is included.
    CurrencyMgr::Instance().SetGold(90);
    GameVictoryWindow& victory = WinTheLevel();
    EXPECT_EQ(victory.txtGold->text(), std::to_string(CurrencyMgr::Instance().Gold()));
    EXPECT_EQ(victory.txtScore->text(), std::to_string(ScoreMgr::Instance().Score()));

    Click(victory.btnNextLv);
    EXPECT_FALSE(IsOpen(GameVictoryWindow::kWindowName));
    EXPECT_TRUE(IsOpen(BlackWindow::kWindowName));
    // Still short of the two seconds the curtain needs: neither the shop nor the next level may
    // appear while the old one can be seen.
    RunSeconds(1.9f);
    EXPECT_FALSE(IsOpen(StoreVictoryWindow::kWindowName));
    EXPECT_EQ(battle().GameLVIndex, 0);

    // Now 2.1 seconds in, the screen is covered, and the shop, the level change and the HUD's
    // start form all come with it.
    RunSeconds(0.2f);
    EXPECT_TRUE(IsOpen(StoreVictoryWindow::kWindowName));
    EXPECT_EQ(battle().GameLVIndex, 1);
    EXPECT_EQ(battle().State(), BattleState::Wait);
    EXPECT_TRUE(IsOpen(BattleWindow::kWindowName));
    EXPECT_EQ(BattleWindow::Instance()->Tip->text(), "START GAME");
    // Longer than the curtain needs to rise, so a curtain that lifted by itself after covering
    // would be caught here.
    RunSeconds(3.0f);
    EXPECT_TRUE(CurtainDown()) << "the new level stays hidden while the shop is open";

    RunSeconds(0.5f);  // the shop's open animation
    Click(StoreVictoryWindow::Instance()->btnClose);
    EXPECT_FALSE(IsOpen(StoreVictoryWindow::kWindowName));
    // Leaving the shop is what raises the curtain; 2.1 seconds cover its full way back.
    RunSeconds(2.1f);
    EXPECT_FALSE(IsOpen(BlackWindow::kWindowName));
    EXPECT_TRUE(IsOpen(BattleWindow::kWindowName));
}

// ---- Defeat -----------------------------------------------------------------------------------

TEST_F(ResultWindowsTest, ARestartZeroesTheRunBehindTheCurtainAndReopensTheHudInItsStartForm) {
    // Every value starts away from zero, so each zero after the restart is the work of the reset
    // and not a default.
    CurrencyMgr::Instance().SetGold(500);
    ScoreMgr::Instance().SetScore(7);
    CardMgr::Instance().SetEnergy(5);
    CardMgr::Instance().SetAddGold(0.2f);
    CardMgr::Instance().SetKillAndCure(0.1f);
    GameOverWindow& over = LoseTheRun();
    EXPECT_EQ(over.txtGold->text(), "500");
    EXPECT_EQ(over.txtScore->text(), "7");

    Click(over.btnReopen);
    EXPECT_FALSE(IsOpen(GameOverWindow::kWindowName));
    // The battle is held while the curtain slides down, and the run's values stay as they were
    // until the screen is covered.
    EXPECT_EQ(battle().State(), BattleState::Pause);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 500) << "nothing resets before the screen is black";

    RunSeconds(2.05f);  // covered: the run is reset, and the curtain starts to rise
    // An alpha below 1 means that the curtain is already rising, so the reset ran at the moment of
    // covering, without waiting for anything else.
    EXPECT_LT(CurtainAlpha(), 1.0f);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
    EXPECT_EQ(ScoreMgr::Instance().Score(), 0);
    EXPECT_EQ(CardMgr::Instance().Energy(), 0);
    EXPECT_EQ(CardMgr::Instance().AddGold(), 0.0f);
    EXPECT_EQ(CardMgr::Instance().KillAndCure(), 0.0f);
    EXPECT_EQ(battle().GameLVIndex, 0);
    // The HUD stays closed during the rise and is open again once the curtain has gone.
    EXPECT_FALSE(IsOpen(BattleWindow::kWindowName));

    RunSeconds(2.0f);
    EXPECT_FALSE(IsOpen(BlackWindow::kWindowName));
    ASSERT_TRUE(IsOpen(BattleWindow::kWindowName));
    BattleWindow& hud = *BattleWindow::Instance();
    EXPECT_EQ(hud.Tip->text(), "START GAME");
    EXPECT_EQ(hud.txtGold->text(), "0");
    EXPECT_EQ(battle().State(), BattleState::Wait);
}

struct ReviveCase {
    bool watched;
    bool revived;
};

TEST_F(ResultWindowsTest, ReviveWorksOnlyForAWatchedAdvertisement) {
    // The unfinished advertisement comes first and leaves the run lost with its window open; the
    // second round starts and loses a battle again before the watched one.
    for (const ReviveCase& c : {ReviveCase{false, false}, ReviveCase{true, true}}) {
        ads.answer = c.watched ? hextest::FakeAdProvider::Answer::WatchToTheEnd
                               : hextest::FakeAdProvider::Answer::CloseEarly;
        GameOverWindow& over = LoseTheRun();
        Click(over.btnRevice);
        RunSeconds(0.5f);
        EXPECT_EQ(IsOpen(GameOverWindow::kWindowName), !c.revived) << c.watched;
        EXPECT_EQ(IsOpen(BattleWindow::kWindowName), c.revived);
        // Defeat switches the head object off, and only a revive switches it back on.
        EXPECT_EQ(snake().SnakeHead()->gameObject().activeSelf(), c.revived);
        if (c.revived) {
            EXPECT_EQ(battle().State(), BattleState::Wait);
            // A revive also stores the run and fills the hit points, and the battle then waits for
            // a touch instead of running on.
            EXPECT_TRUE(LocalSave::GetBool(BattleMgr::HASLocalData, false));
            EXPECT_EQ(snake().HP, snake().MaxHP());
        } else {
            // After an early close both ways out stay on offer, so the player can try the
            // advertisement again or restart.
            EXPECT_TRUE(Shown(over.btnRevice));
            EXPECT_TRUE(Shown(over.btnReopen));
        }
    }
}

// ---- Low-health overlay -----------------------------------------------------------------------

TEST_F(ResultWindowsTest, TheLowHealthOverlayPulsesASecondEachWayAndStandsStillWhilePaused) {
    WindowMgr::Instance().OpenWindow<BloodVolumeWindow>();
    BloodVolumeWindow& overlay = *BloodVolumeWindow::Instance();
    hex::CanvasGroup& blood = *overlay.Blood;
    // Alpha climbs by one per second from zero, so it reads 0.5 at 0.5, 1.5 and 2.5 seconds. The
    // value alone can't tell rising from falling; the direction flag does.
    RunSeconds(0.5f);
    EXPECT_NEAR(blood.alpha(), 0.5f, 0.06f);
    EXPECT_TRUE(overlay.isUp);
    RunSeconds(1.0f);  // the peak, and half-way down again
    EXPECT_NEAR(blood.alpha(), 0.5f, 0.06f);
    EXPECT_FALSE(overlay.isUp);
    RunSeconds(1.0f);  // the trough, and half-way up again
    EXPECT_NEAR(blood.alpha(), 0.5f, 0.06f);
    EXPECT_TRUE(overlay.isUp);

    hex::Time::SetTimeScale(0.0f);
    // Sampled on the way up and not at a turning point, so even a little movement during the pause
    // would break the exact comparison.
    const float paused = blood.alpha();
    RunSeconds(2.0f);
    EXPECT_EQ(blood.alpha(), paused);
}

// ---- Window settings --------------------------------------------------------------------------

TEST_F(ResultWindowsTest, StateWindowsLieInTheGroupsAStateSwitchClosesAndEveryTemplateHasItsControls) {
    struct WindowCase {
        BaseWindow* window;
        bool stateWindow;
    };
    // The flag marks the windows that a change of game state has to close; the others are opened
    // and closed by the flows themselves.
    const WindowCase cases[] = {
        {LoadingWindow::Instance(), true},  {BattleWindow::Instance(), true},
        {GameOverWindow::Instance(), true}, {GameVictoryWindow::Instance(), false},
        {BlackWindow::Instance(), false},   {BloodVolumeWindow::Instance(), false},
    };
    for (const WindowCase& c : cases) {
        ASSERT_NE(c.window, nullptr);
        const WindowInfo* info = c.window->windowInfo();
        ASSERT_NE(info, nullptr) << c.window->WindowName();
        // The remaining windows only need to have settings; their group is left open here.
        if (!c.stateWindow) continue;
        EXPECT_GE(info->group, 0) << c.window->WindowName();
        EXPECT_LE(info->group, 4) << c.window->WindowName();
    }
    // A control missing from a template shows up as an error in the log, so the absence of that
    // text covers the templates without naming each control.
    EXPECT_FALSE(log.Contains(hex::LogLevel::Error, "the window template has no control"));
    EXPECT_FALSE(log.Contains(hex::LogLevel::Error, "WindowInfo"));
}

}  // namespace
}  // namespace hexgame::uitest
