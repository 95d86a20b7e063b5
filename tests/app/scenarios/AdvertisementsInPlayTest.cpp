// Advertisements as a player meets them in play: a card paid for with an advertisement arrives
// while the card choice is still open, whatever the time scale; a battle covered by an
// advertisement stands still and comes back as it was.
#include <gtest/gtest.h>

#include <vector>

#include "WholeGameFixture.h"
#include "engine/ui/Button.h"
#include "game/Cards/CardMgr.h"
#include "game/Enemies/RandomLaunchMgr.h"
#include "game/Services/AdManager.h"
#include "game/Services/AdWindow.h"
#include "game/UI/BattleWindow.h"
#include "game/UI/WindowMgr.h"

namespace hexapp::scenario {
namespace {

using hexgame::WindowMgr;
using hexgame::TolvGames::LocalAdProvider;

// Drives the whole game by finger input and checks what is left once an advertisement was watched,
// closed early or failed. The card tests start from OpenTheCardChoiceAndTakeTheFreeCard; the
// battle tests hold the steering finger down, bring up the HUD offer, then tap it with a second
// finger. An ASSERT inside a helper returns from that helper only, so the test body runs on after
// a failed step.
class AdvertisementsInPlayTest : public WholeGameFixture {
  protected:
    // The card choice after the free card (slot 1) is taken: slots 2 and 3 offer theirs for an
    // advertisement, the finger is off and the game stands at time scale 0.
    void OpenTheCardChoiceAndTakeTheFreeCard() {
        TouchAndHold();
        // One point short of the level-up, so the next enemy eaten opens the card window.
        hexgame::CardMgr::Instance().SetEnergy(hexgame::CardMgr::BaseLvUpEnegry - 1);
        EatOne();
        ASSERT_TRUE(WindowMgr::Instance().IsOpen<hexgame::CardWindow>());
        Lift();
        Seconds(0.5f);
        Click("Win_CardWindow/Root/Cards/Slot1/Button");
        ASSERT_EQ(hex::Time::timeScale(), 0.0f);
    }
    // Counts from 0, while the object names count from 1: the free card clicked as Slot1 is
    // Slot(0), and the two paid offers are Slot(1) and Slot(2).
    static const hexgame::SelectCardView& Slot(int i) { return *CardChoice().cartViewStore[i]; }

    // The HUD's "+1 FREE" offer on show.
    void ShowTheSegmentOffer() {
        // A timer already at the full cycle makes the offer due at once, without playing through
        // the wait.
        hexgame::BattleWindow::Instance()->ADMergeTimer = hexgame::BattleWindow::ADMergeCycle;
        Frames(2);
        ASSERT_TRUE(Shown("Win_BattleWindow/Root/AD Button"));
    }
    // The offer tapped with a second finger, the first one still steering.
    void TapTheOfferWithASecondFinger() {
        // Queued under a pointer id of its own, so the steering finger is never lifted; the tap
        // takes effect in the frame that follows.
        ASSERT_TRUE(hextest::QueueTap(game->pointerEvents(), *hexgame::BattleWindow::Instance()->btnADMerge,
                                      kSecondFinger));
        Frames(1);
        ASSERT_EQ(ads().Showing(), LocalAdProvider::AdKind::Rewarded);
    }

    // Watched to the end and closed by the second finger: the first one stays on the glass.
    void WatchWithTheSecondFinger() {
        // Stops as soon as the close button shows, after 600 frames at the latest. Running out of
        // frames reports nothing by itself; the checks below have to catch it.
        for (int i = 0; i < 600 && !Shown("Win_AdWindow/Root/btnClose"); ++i)
            Frames(1);
        const auto* close = hexgame::TolvGames::AdWindow::Instance()->closeButton();
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(hextest::QueueTap(game->pointerEvents(), *close, kSecondFinger));
        Seconds(0.2f);
        ASSERT_EQ(ads().Showing(), LocalAdProvider::AdKind::None);
    }

    // Must differ from the id of the steering finger, or a tap would end the steering.
    static constexpr int kSecondFinger = 2;
};

TEST_F(AdvertisementsInPlayTest, TwoAdvertisementsOnTwoSlotsGiveBothCardsWhileTheWindowIsOpen) {
    OpenTheCardChoiceAndTakeTheFreeCard();
    // Both cards are noted before any advertisement runs, because a slot is switched off once its
    // card is taken.
    const hexgame::RefCard* second = Slot(1).card();
    const hexgame::RefCard* third = Slot(2).card();
    // Created after the free card was taken, so the list holds only cards paid for with
    // advertisements.
    TakenCards taken;

    Tap(Slot(1).AdButton);
    WatchTheAdvertisement();
    EXPECT_EQ(taken.cards, std::vector<const hexgame::RefCard*>{second});
    ASSERT_TRUE(WindowMgr::Instance().IsOpen<hexgame::CardWindow>());
    EXPECT_FALSE(Slot(1).Obj->activeSelf());

    Seconds(2.5f);  // the next advertisement loads
    Tap(Slot(2).AdButton);
    WatchTheAdvertisement();
    EXPECT_EQ(taken.cards, (std::vector<const hexgame::RefCard*>{second, third}));
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<hexgame::CardWindow>()) << "no offer is left";
    EXPECT_TRUE(hexgame::CardMgr::Instance().cardDelayEffect.empty());
    EXPECT_EQ(ads().Showing(), LocalAdProvider::AdKind::None) << "no interstitial right after a rewarded one";
    // Still 0 at the end: both cards arrived without any game time passing.
    EXPECT_EQ(hex::Time::timeScale(), 0.0f);
    EXPECT_NE(battle().State(), BattleState::Game);
}

// Covers two ways of not earning the card: the second slot's advertisement is closed after 30
// frames, the third slot's fails. Both offers have to stay open.
TEST_F(AdvertisementsInPlayTest, AnAdvertisementClosedEarlyOrFailingGivesNoCard) {
    OpenTheCardChoiceAndTakeTheFreeCard();
    TakenCards taken;
    Tap(Slot(1).AdButton);
    Frames(30);
    ads().Close();
    Tap(Slot(2).AdButton);
    ads().Fail();
    // Gives a late reward time to arrive before the list is checked for being empty.
    Seconds(1.0f);
    EXPECT_TRUE(taken.cards.empty());
    ASSERT_TRUE(WindowMgr::Instance().IsOpen<hexgame::CardWindow>());
    // True only if the parents are active too, so this also proves that the slot itself was not
    // hidden.
    EXPECT_TRUE(Slot(1).AdButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(Slot(2).AdButton->gameObject().activeInHierarchy());
}

TEST_F(AdvertisementsInPlayTest, TheBattleStandsStillUnderAnAdvertisementAndRunsOnWhileTheFingerStaysDown) {
    TouchAndHold();
    Move(kMiddle + glm::vec2(200.0f, 0.0f));
    ShowTheSegmentOffer();
    const std::size_t segments = snake().Exorcisms.size();
    TapTheOfferWithASecondFinger();

    EXPECT_EQ(battle().State(), BattleState::Pause);
    EXPECT_EQ(hex::Time::timeScale(), 0.0f);
    // Taken with the advertisement already up, so any later difference is movement underneath it.
    const glm::vec3 head = snake().SnakeHead()->position();
    const float spawnTimer = hexgame::EnemyMgr::Instance().time;
    const float strikeTimer = hexgame::RandomLaunchMgr::Instance().LaunchTimer;
    Seconds(3.0f);
    EXPECT_LT(glm::distance(snake().SnakeHead()->position(), head), 1e-4f) << "the snake drove on under the ad";
    // Compared exactly: a timer nobody advances keeps its value to the last bit, and even one tick
    // would show.
    EXPECT_EQ(hexgame::EnemyMgr::Instance().time, spawnTimer);
    EXPECT_EQ(hexgame::RandomLaunchMgr::Instance().LaunchTimer, strikeTimer);

    // Closing with the second finger matters: the battle resumes only because the first is still
    // down. The next test lifts it and expects a pause.
    WatchWithTheSecondFinger();
    EXPECT_EQ(battle().State(), BattleState::Game) << "the steering finger is still down";
    EXPECT_EQ(hex::Time::timeScale(), 1.0f);
    EXPECT_EQ(snake().Exorcisms.size(), segments + 1) << "the segment paid for";
    Seconds(0.5f);
    EXPECT_GT(glm::distance(snake().SnakeHead()->position(), head), 1.0f);
}

TEST_F(AdvertisementsInPlayTest, AFingerLiftedUnderAnAdvertisementLeavesTheBattlePausedAndStored) {
    TouchAndHold();
    ShowTheSegmentOffer();
    TapTheOfferWithASecondFinger();
    Lift();
    Seconds(1.0f);
    ads().Close();
    Frames(2);
    EXPECT_EQ(battle().State(), BattleState::Pause);
    EXPECT_EQ(hex::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("Win_BattleWindow/Root/Paused"));
    // The pause also stores the run, so it can be resumed if the player leaves now.
    EXPECT_EQ(store.GetInt("HASLocalData", 0), 1);
    const glm::vec3 head = snake().SnakeHead()->position();
    Seconds(1.0f);
    EXPECT_EQ(snake().SnakeHead()->position(), head);
}

// The battle was already paused by the card choice, so closing the interstitial must not set it
// running or bring the time scale back to 1.
TEST_F(AdvertisementsInPlayTest, AnInterstitialOverAPausedBattleLeavesItPaused) {
    OpenTheCardChoiceAndTakeTheFreeCard();
    Click("Win_CardWindow/Root/NoThanksButton");
    ASSERT_EQ(ads().Showing(), LocalAdProvider::AdKind::Interstitial);
    EXPECT_EQ(hex::Time::timeScale(), 0.0f);
    CloseTheInterstitial();
    EXPECT_EQ(battle().State(), BattleState::Pause);
    EXPECT_EQ(hex::Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace hexapp::scenario
