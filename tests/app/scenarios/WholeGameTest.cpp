// The whole game, headless, played through its touch input from the first start: the opening,
// steering and pausing, the card choice, a won level through the shop into the next one, and a
// defeat with its revive and restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "WholeGameFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleMgr.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Battle/ScoreMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Cards/CardShopItemView.h"
#include "game/Cards/CardWindow.h"
#include "game/Cards/SelectCardView.h"
#include "game/Cards/StoreVictoryWindow.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Framework/GameStateMgr.h"
#include "game/Framework/RefCard.h"
#include "game/Framework/Send.h"
#include "game/Services/LocalAdProvider.h"
#include "game/Services/SDKBundle.h"
#include "game/Snake/PlayerMgr.h"
#include "game/UI/BattleWindow.h"
#include "game/UI/BlackWindow.h"
#include "game/UI/GameOverWindow.h"
#include "game/UI/WindowMgr.h"

namespace hexapp::scenario {
namespace {

using hexgame::BattleMgr;
using hexgame::BattleState;
using hexgame::CardMgr;
using hexgame::CardType;
using hexgame::CurrencyMgr;
using hexgame::PlayerMgr;
using hexgame::WindowMgr;

// Plays the game through from the start screen, which the base fixture reaches by passing the
// opening and skipping the guide, and checks the open windows, battle state, stored run and
// currency after each step. Kills drive the progress: the twentieth opens the card choice and the
// thirtieth wins the first level. The finger is lifted before window buttons are tapped, and
// simulated seconds are let pass where a window animates or appears late. Damage and one gold
// balance are set directly instead of being earned in play.
class WholeGameTest : public WholeGameFixture {};

TEST_F(WholeGameTest, TheFirstTouchStartsLiftingPausesAndSavesAndALaterStartResumesPaused) {
    EXPECT_TRUE(WindowMgr::Instance().IsOpen<hexgame::BattleWindow>());
    EXPECT_TRUE(Shown("Win_BattleWindow/Root/Paused"));
    EXPECT_EQ(hexgame::BattleWindow::Instance()->Tip->text(), "START GAME");
    EXPECT_FALSE(Shown("Win_BattleWindow/Root/HP"));

    TouchAndHold();
    EXPECT_EQ(battle().State(), BattleState::Game);
    EXPECT_EQ(hex::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("Win_BattleWindow/Root/Paused"));
    EXPECT_TRUE(Shown("Win_BattleWindow/Root/HP"));
    const float startX = snake().SnakeHead()->position().x;
    // The finger stays down at its new place, so the battle keeps running through the two seconds
    // that follow.
    Move(kMiddle + glm::vec2(300.0f, 0.0f));
    Seconds(2.0f);
    EXPECT_GT(snake().SnakeHead()->position().x, startX + 1.0f) << "a drag to the right steers toward +x";

    Lift();
    EXPECT_EQ(battle().State(), BattleState::Pause);
    EXPECT_EQ(hex::Time::timeScale(), 0.0f);
    EXPECT_EQ(hexgame::BattleWindow::Instance()->Tip->text(), "PAUSED");
    EXPECT_EQ(store.GetInt("HASLocalData", 0), 1);
    // These are copies, because StartGame ends this game and renews the managers the values come
    // from.
    const glm::vec3 savedHead = snake().SnakeHead()->position();
    const std::size_t savedSegments = snake().Exorcisms.size();
    const std::int32_t savedGold = CurrencyMgr::Instance().Gold();

    // The program starts again on the same store.
    StartGame();
    // The opening is not passed here as on a first start: with a stored run the game must be on
    // its main state within two frames.
    Frames(2);
    EXPECT_EQ(hexgame::GameStateMgr::Instance().CurState(), hexgame::GameState::Main);
    EXPECT_EQ(snake().Exorcisms.size(), savedSegments);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), savedGold);
    EXPECT_LT(glm::distance(snake().SnakeHead()->position(), savedHead), 0.01f);
    // Accepts whatever state is not running play, since the point is that the battle does not go
    // on without a touch.
    EXPECT_NE(battle().State(), BattleState::Game);
}

TEST_F(WholeGameTest, TheTwentiethKillOffersThreeCardsAFreeOneAndOneForAnAdvertisement) {
    TouchAndHold();
    EatUntilKills(19);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<hexgame::CardWindow>());
    EatOne();
    ASSERT_TRUE(WindowMgr::Instance().IsOpen<hexgame::CardWindow>());
    EXPECT_EQ(battle().State(), BattleState::Pause);
    EXPECT_EQ(CardMgr::Instance().Energy(), 0);

    // A reference to the window's own list, so the checks after each tap see the current slots. It
    // must not be used once the window closes, and its last use comes before "No thanks".
    const auto& slots = CardChoice().cartViewStore;
    ASSERT_EQ(slots.size(), 3u);
    std::set<const hexgame::RefCard*> offered;
    for (const auto& slot : slots) {
        ASSERT_NE(slot->card(), nullptr);
        // Relies on the order of the enum: the kinds offered in play stand before Hat.
        EXPECT_LT(slot->card()->CardType, CardType::Hat) << "only ordinary cards are offered";
        offered.insert(slot->card());
        EXPECT_FALSE(slot->AdButton->gameObject().activeInHierarchy());
    }
    // The set holds each card pointer once, so a card offered twice would leave fewer than three.
    EXPECT_EQ(offered.size(), 3u);
    EXPECT_FALSE(Shown("Win_CardWindow/Root/NoThanksButton"));

    Lift();         // the finger that ate comes off; the card window takes the next taps
    Seconds(0.5f);  // the window has scaled in
    Tap(slots[0]->SelectButton);
    EXPECT_TRUE(Shown("Win_CardWindow/Root/NoThanksButton"));
    EXPECT_TRUE(slots[1]->AdButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(slots[2]->AdButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(slots[0]->Obj->activeSelf());

    // The second card, for an advertisement watched to the end. The finger is off, so the game
    // stands at time scale 0; the card still arrives while the window is open, its slot leaves
    // the table and the third card stays on offer. "No thanks" then releases the held-back
    // effects, and no interstitial follows the rewarded advertisement straight away.
    TakenCards taken;
    // Read before the tap, so the check does not depend on what the slot holds once its card is
    // gone. The listener above was made after the first card was taken, so it records this one
    // alone.
    const hexgame::RefCard* second = slots[1]->card();
    Tap(slots[1]->AdButton);
    WatchTheAdvertisement();
    EXPECT_EQ(hex::Time::timeScale(), 0.0f);
    EXPECT_EQ(taken.cards, std::vector<const hexgame::RefCard*>{second});
    EXPECT_TRUE(WindowMgr::Instance().IsOpen<hexgame::CardWindow>());
    EXPECT_FALSE(slots[1]->Obj->activeSelf()) << "the slot shows its card taken";
    EXPECT_TRUE(slots[2]->AdButton->gameObject().activeInHierarchy());

    // Measured after the card has arrived but before "No thanks", so the difference shows what the
    // held-back effects do on release.
    const std::size_t segmentsBefore = snake().Exorcisms.size();
    const float speedBefore = snake().Speed();
    Click("Win_CardWindow/Root/NoThanksButton");
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<hexgame::CardWindow>());
    EXPECT_TRUE(CardMgr::Instance().cardDelayEffect.empty());
    EXPECT_EQ(ads().Showing(), hexgame::TolvGames::LocalAdProvider::AdKind::None);
    // Which card lies in the slot depends on the draw. Speed and body cards have an effect that
    // can be measured here; for another kind the emptied list of held-back effects is the check.
    if (second->CardType == CardType::AddSpeed) {
        EXPECT_GT(snake().Speed(), speedBefore);
    }
    if (second->CardType == CardType::AddBody) {
        EXPECT_EQ(snake().Exorcisms.size(), segmentsBefore + 1);
    }
    EXPECT_NE(battle().State(), BattleState::Game) << "the battle waits for the next touch";
    TouchAndHold();
    EXPECT_EQ(battle().State(), BattleState::Game);
}

TEST_F(WholeGameTest, AWonLevelLeadsBehindTheCurtainThroughTheShopIntoTheNextLevel) {
    TouchAndHold();
    EatUntilKills(19);
    EatOne();
    Lift();
    Click("Win_CardWindow/Root/Cards/Slot1/Button");
    Click("Win_CardWindow/Root/NoThanksButton");
    // The advertisement has to be off the screen before the next touch can go to the battle.
    CloseTheInterstitial();
    TouchAndHold();
    // Twenty enemies are eaten by now, so this eats ten more to reach the level's thirty.
    EatUntilKills(30);
    ASSERT_TRUE(Shown("Win_GameVictoryWindow/Root/btnNextLv"));
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<hexgame::BattleWindow>());
    Lift();
    Seconds(0.5f);

    Click("Win_GameVictoryWindow/Root/btnNextLv");
    Seconds(1.0f);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<hexgame::StoreVictoryWindow>())
        << "the curtain is still coming down";
    // Together with the second before it this makes 2.2 s: the shop must be closed at 1.0 s and
    // open by then.
    Seconds(1.2f);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen<hexgame::StoreVictoryWindow>());
    // The index counts from 0, so 1 is the second level; it has already moved on while the shop is
    // open.
    EXPECT_EQ(battle().GameLVIndex, 1);

    const auto& items = hexgame::StoreVictoryWindow::Instance()->itemProxyList;
    ASSERT_EQ(items.size(), 3u);
    // The shop's order matters: two different ordinary cards first, then a hat in the third place.
    EXPECT_LT(items[0]->refCard->CardType, CardType::Hat);
    EXPECT_LT(items[1]->refCard->CardType, CardType::Hat);
    EXPECT_NE(items[0]->refCard, items[1]->refCard);
    EXPECT_EQ(items[2]->refCard->CardType, CardType::Hat);

    // Buying: the first item with exactly its price in gold leaves nothing for the others.
    CurrencyMgr::Instance().SetGold(items[0]->refCard->Price);
    // The balance was changed from outside the shop, so the test has the price buttons redrawn
    // itself before it taps one.
    hexgame::StoreVictoryWindow::Instance()->RefreshButtonMoney();
    Seconds(0.5f);
    // The UI paths number the items from 1 and the list from 0, so "Root/1" is items[0], whose
    // price was just set as the balance.
    Click("Win_StoreVictoryWindow/Root/1/btnBuy");
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
    EXPECT_TRUE(Shown("Win_StoreVictoryWindow/Root/1/sold out"));
    // With a balance of 0 the hat cannot be paid for, and its button shows that by this sprite.
    EXPECT_EQ(items[2]->btnClick->gameObject().GetComponent<hex::Image>()->spritePath(), "Atlas/UI/Button_0");

    // The gold advertisement adds exactly 3888, once a visit.
    Click("Win_StoreVictoryWindow/Root/Button/btnGetMoney");
    WatchTheAdvertisement();
    // The purchase left 0, so the balance is exactly the reward.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 3888);

    Click("Win_StoreVictoryWindow/Root/Button/btnReopen");
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<hexgame::StoreVictoryWindow>());
    Seconds(2.2f);  // the curtain rises on the next level's start screen
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<hexgame::BlackWindow>());
    EXPECT_TRUE(WindowMgr::Instance().IsOpen<hexgame::BattleWindow>());
    EXPECT_EQ(hexgame::BattleWindow::Instance()->Tip->text(), "START GAME");
    // The kill count starts again from 0, and the second level asks for sixty where the first
    // asked for thirty.
    EXPECT_EQ(hexgame::BattleWindow::Instance()->txtNeedKill->text(), "0/60");
}

TEST_F(WholeGameTest, ADefeatErasesTheRunARevivePlaysOnAndARestartStartsFromNothing) {
    TouchAndHold();
    EatUntilKills(3);
    Lift();
    // Makes sure there is a stored run; otherwise the erasing checked below could pass with
    // nothing to erase.
    ASSERT_EQ(store.GetInt("HASLocalData", 0), 1);
    TouchAndHold();
    // Damage equal to the current hit points is just enough to defeat the snake, whatever it lost
    // before.
    hexgame::Send::Post(hexgame::msg::BeAttack{snake().SnakeHead(), snake().HP});
    EXPECT_EQ(battle().State(), BattleState::GameOver);
    // The default is -1, so a missing key would fail: erasing means the flag is written as 0.
    EXPECT_EQ(store.GetInt("HASLocalData", -1), 0) << "a defeat erases the stored run at once";
    Lift();
    Seconds(2.5f);
    // Brackets the delay: the window is still closed about 2.5 s after the defeat and open a
    // second later.
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<hexgame::GameOverWindow>());
    Seconds(1.0f);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen<hexgame::GameOverWindow>());
    Seconds(1.0f);  // an interstitial follows the window by a second
    CloseTheInterstitial();
    Click("Win_GameOverWindow/Root/Button/btnRevice");
    WatchTheAdvertisement();
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<hexgame::GameOverWindow>());
    EXPECT_EQ(snake().HP, snake().MaxHP());
    // Nothing has been lifted since the revive, so the run was stored by the revive itself and not
    // by a pause.
    EXPECT_EQ(store.GetInt("HASLocalData", 0), 1) << "the revived run is stored";
    EXPECT_TRUE(WindowMgr::Instance().IsOpen<hexgame::BattleWindow>());

    TouchAndHold();
    // A second defeat, now from the full hit points the revive gave back, leads to the restart.
    hexgame::Send::Post(hexgame::msg::BeAttack{snake().SnakeHead(), snake().HP});
    Lift();
    Seconds(3.5f);
    Click("Win_GameOverWindow/Root/Button/btnReopen");
    Seconds(4.5f);  // the curtain covers, the run is reset behind it, the curtain rises
    // From here on the run must have lost everything it gathered: gold, score, card energy, the
    // cards' bonuses and the level reached.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
    EXPECT_EQ(hexgame::ScoreMgr::Instance().Score(), 0);
    EXPECT_EQ(CardMgr::Instance().enegry, 0);
    EXPECT_EQ(CardMgr::Instance().AddGold(), 0.0f);
    EXPECT_EQ(CardMgr::Instance().KillAndCure(), 0.0f);
    EXPECT_EQ(battle().GameLVIndex, 0);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen<hexgame::BattleWindow>());
    EXPECT_EQ(hexgame::BattleWindow::Instance()->Tip->text(), "START GAME");
}

}  // namespace
}  // namespace hexapp::scenario
