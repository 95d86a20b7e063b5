// The card choice as the player meets it: opened by the kill that fills the bar, one card taken
// for free, a second one for an advertisement or "no thanks", and the faces of the cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardFixture.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Cards/CardWindow.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ToolMgr.h"
#include "game/Snake/PlayerMgr.h"

namespace hexgame::cardtest {
namespace {

class CardWindowTest : public CardFixture {
  protected:
    // The kill that fills the bar opens the window; its open animation is let run out.
    CardWindow& OpenByKill() {
        battle().StartBattle();
        // Puts the bar one kill short of full, so a single kill opens the window. StartBattle
        // comes first because the window is opened from a running battle.
        CardMgr::Instance().SetEnergy(CardMgr::BaseLvUpEnegry - 1);
        Kill(1);
        // Clicks land on a button's drawn centre, so the window has to be at rest before a test
        // taps it or measures positions.
        RunSeconds(0.5f);
        CardWindow* window = CardWindow::Instance();
        EXPECT_TRUE(IsOpen("CardWindow"));
        return *window;
    }
    // Offers these cards instead of the drawn ones.
    CardWindow& Offer(const CardList& offer) {
        // The window must be open before the offer is posted: the kill fills the slots with drawn
        // cards, and the message then replaces them.
        CardWindow& window = OpenByKill();
        // Only the list's address is sent. Callers may pass a braced list, which lives until Offer
        // returns, while its cards are table rows that stay.
        Send::Post(msg::SelectCard{&offer});
        return window;
    }
    SelectCardView& Slot(int i) {
        // Needs a window that has been opened at least once; a slot index out of range throws
        // instead of reading past the store.
        return *CardWindow::Instance()->cartViewStore.at(static_cast<std::size_t>(i));
    }

    static bool Shown(const hex::Component* control) {
        // The whole chain of parents counts, so a control that is active itself inside a hidden
        // slot is not shown. Null counts as not shown.
        return control && control->gameObject().activeInHierarchy();
    }
    static bool Shown(const hex::GameObject* object) { return object && object->activeInHierarchy(); }
};

TEST_F(CardWindowTest, OneCardIsTakenForFreeBeforeTheOthersOfferThemselvesForAnAdvertisement) {
    const RefCard& devoured = FirstOf(CardType::Devoured);
    // The three cards change different values, so an effect from the wrong slot would be noticed.
    CardWindow& window = Offer({&FirstOf(CardType::Income), &devoured, &FirstOf(CardType::AddSpeed)});
    ASSERT_EQ(window.cartViewStore.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(Slot(i).Obj)) << i;
        EXPECT_TRUE(Shown(Slot(i).SelectButton)) << i;
        EXPECT_FALSE(Shown(Slot(i).AdButton)) << i;
    }
    EXPECT_FALSE(Shown(window.NoThanksButton));
    EXPECT_EQ(Slot(1).card(), &devoured);

    Click(window.NoThanksButton);  // hidden: the tap falls on the mask
    EXPECT_TRUE(IsOpen("CardWindow"));

    Click(Slot(1).SelectButton);
    // The card's value is a percentage: a value of 5 gives a share of 0.05.
    EXPECT_FLOAT_EQ(CardMgr::Instance().KillAndCure(), devoured.Value * 0.01f);
    EXPECT_EQ(CardMgr::Instance().AddGold(), 0.0f);
    EXPECT_FALSE(Shown(Slot(1).Obj));
    // The free choice is used up, so the two remaining slots swap their select button for the
    // advertisement button.
    for (int i : {0, 2}) {
        EXPECT_TRUE(Shown(Slot(i).Obj)) << i;
        EXPECT_FALSE(Shown(Slot(i).SelectButton)) << i;
        EXPECT_TRUE(Shown(Slot(i).AdButton)) << i;
    }
    EXPECT_TRUE(Shown(window.NoThanksButton));

    Click(window.NoThanksButton);
    EXPECT_FALSE(IsOpen("CardWindow"));
    // Closing the window does not resume the battle by itself.
    EXPECT_EQ(battle().State(), BattleState::Pause);
    EXPECT_EQ(CardMgr::Instance().AddGold(), 0.0f);
    EXPECT_EQ(ads.rewardedShown, 0);
}

// Whichever card is taken, the two left close up around the middle, and a new offer spreads all
// three again.
TEST_F(CardWindowTest, TheTwoCardsLeftAfterTheFreeChoiceAreCentred) {
    const CardList offer{&FirstOf(CardType::Income), &FirstOf(CardType::Devoured),
                         &FirstOf(CardType::AddSpeed)};
    const auto centre = [](const SelectCardView& slot) {
        // Measured on the screen, so the result includes the position of every parent as well as
        // the slot's own.
        return hex::RectTransform::Of(*slot.Obj)->ScreenRect().center().x;
    };
    for (int taken = 0; taken < 3; ++taken) {
        SCOPED_TRACE(taken);
        // Each round opens the window again after the previous round closed it, which also checks
        // that the slots have returned to their places for three cards.
        CardWindow& window = Offer(offer);
        // Both measures are taken before the click, because taking a card moves the others.
        const float middle = centre(Slot(1));
        const float spread = centre(Slot(2)) - centre(Slot(0));
        EXPECT_GT(spread, 0.0f);
        Click(Slot(taken).SelectButton);
        std::vector<float> left;
        for (int i = 0; i < 3; ++i) {
            // Collected by slot index, so the gap below comes out positive only if the two cards
            // keep their order.
            if (i != taken) left.push_back(centre(Slot(i)));
        }
        // For example, centres at 100, 300 and 500 have a middle of 300 and a spread of 400, two
        // steps wide. The two cards left belong at 200 and 400: their mean is 300 and their gap is
        // one step, 200.
        EXPECT_NEAR((left[0] + left[1]) * 0.5f, middle, 0.01f);
        EXPECT_NEAR(left[1] - left[0], spread * 0.5f, 0.01f) << "side by side, one step apart";
        Click(window.NoThanksButton);
    }
}

// The battle stands still under the window, so the heal gives at the take what it would on
// leaving, and the run stored with the card holds what the card gave.
TEST_F(CardWindowTest, TheFreeChoiceReleasesItsHeldBackHealAtOnceAndStoresTheRun) {
    CardWindow& window =
        Offer({&FirstOf(CardType::HealHead), &FirstOf(CardType::Income), &FirstOf(CardType::AddSpeed)});
    // Set after the window is open, so the kill that opened it cannot change the starting value.
    snake().HP = 100;
    Click(Slot(0).SelectButton);
    const std::int32_t healed = 100 + hex::RoundToInt(snake().MaxHP() * 0.3f);
    EXPECT_EQ(snake().HP, healed);
    // Read while the window is still open: the run is stored after the heal is released, so the
    // stored head HP already includes it.
    EXPECT_EQ(LocalSave::GetInt(PlayerMgr::HeadHP, -1), healed);
    EXPECT_EQ(LocalSave::GetInt(CardMgr::ENEGRY, -1), 0) << "the offer is spent";
    Click(window.NoThanksButton);
    // Leaving the window must find the queue empty, otherwise the heal would be added twice.
    EXPECT_EQ(snake().HP, healed) << "released once";
}

TEST_F(CardWindowTest, AWatchedAdvertisementTakesASecondCardAndLeavesACancelledOneChangesNothing) {
    const RefCard& devoured = FirstOf(CardType::Devoured);
    CardWindow& window = Offer({&devoured, &FirstOf(CardType::HealHead), &FirstOf(CardType::Income)});
    snake().HP = 100;
    Click(Slot(0).SelectButton);
    // Kept for the end of the test, where it shows that the second card did not apply the first
    // one again.
    const float cure = CardMgr::Instance().KillAndCure();
    EXPECT_FLOAT_EQ(cure, devoured.Value * 0.01f);

    Click(Slot(1).AdButton);
    EXPECT_EQ(ads.rewardedShown, 1);
    EXPECT_EQ(TolvGames::AdManager::Instance().AdName, "card");
    ads.CloseEarly();
    // Longer than the 0.1 s a reward takes to arrive, so one wrongly given for the cancelled
    // advertisement would have shown by now.
    RunSeconds(0.5f);
    EXPECT_TRUE(IsOpen("CardWindow"));
    EXPECT_TRUE(Shown(Slot(1).AdButton));
    EXPECT_EQ(snake().HP, 100);

    Click(Slot(1).AdButton);
    EXPECT_EQ(ads.rewardedShown, 2);
    WatchAd();
    EXPECT_TRUE(IsOpen("CardWindow")) << "the third card is still on offer";
    EXPECT_FALSE(Shown(Slot(1).Obj)) << "the slot shows its card taken";
    EXPECT_TRUE(Shown(Slot(2).AdButton));
    // Unlike the free choice, a card taken for an advertisement does not release the queue at
    // once.
    EXPECT_EQ(snake().HP, 100) << "the heal waits for the window to close";
    Click(window.NoThanksButton);
    EXPECT_FALSE(IsOpen("CardWindow"));
    EXPECT_EQ(snake().HP, 100 + hex::RoundToInt(snake().MaxHP() * 0.3f));
    EXPECT_EQ(CardMgr::Instance().KillAndCure(), cure);
    EXPECT_EQ(CardMgr::Instance().AddGold(), 0.0f);  // the third card stayed on the table
    EXPECT_EQ(battle().State(), BattleState::Pause);
}

TEST_F(CardWindowTest, ANewOpeningShowsOnlyTheSlotsItFills) {
    CardWindow& window = OpenByKill();
    Click(Slot(0).SelectButton);
    Click(window.NoThanksButton);
    RunSeconds(0.5f);
    // Taking hid the first slot and closing hid the other two, so the next opening starts with
    // none shown and has to show each slot it fills.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Shown(Slot(i).Obj)) << i;

    // The window was closed with the battle still paused, and a kill fills the bar from there too.
    CardMgr::Instance().SetEnergy(CardMgr::BaseLvUpEnegry - 1);
    Kill(1);
    // Checked without letting the animation run, so the slots must be filled at the opening
    // itself.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(Slot(i).Obj)) << i;
        EXPECT_TRUE(Shown(Slot(i).SelectButton)) << i;
    }
    // The button was shown during the first opening and must be hidden again until a card is
    // taken.
    EXPECT_FALSE(Shown(window.NoThanksButton));
}

TEST_F(CardWindowTest, CardFacesShowTitleDescriptionValueIconAndColours) {
    struct Case {
        CardType type;
        std::string title;
        std::string label;
        std::string icon;
    };
    SetBody({4, 3});  // the second level is 3
    // The label depends on the type: a percentage for heals and income, a plain count for a
    // segment, and "?!" for a hat. The 3 that ends the segment's icon is the second level of the
    // body set above.
    const Case cases[] = {
        {CardType::HealHead, "Head Heal", "+30%", "card_heal_head"},
        {CardType::Income, "Bounty", "+10%", "card_income"},
        {CardType::AddBody, "Growth", "+1", "card_add_body_3"},
        {CardType::Hat, "Red Cap", "?!", "card_hat_1"},
    };
    OpenByKill();
    for (const Case& c : cases) {
        const RefCard& card = FirstOf(c.type);
        // The same card fills all three slots, and the last slot is the one read, so the filling
        // must have reached the end of the offer.
        const CardList offer{&card, &card, &card};
        Send::Post(msg::SelectCard{&offer});
        const CartView& face = Slot(2).cartView;
        EXPECT_TRUE(Shown(face.Obj));
        // The player reads the table's title, never the type name of the code.
        EXPECT_EQ(face.txtBg_1->text(), c.title);
        EXPECT_EQ(face.describe->text(), card.Desc);
        EXPECT_EQ(face.smlIconDescribe->text(), c.label);
        EXPECT_EQ(face.bigIcon->spritePath(), "Atlas/UI/" + c.icon);
        EXPECT_EQ(face.smlIcon->spritePath(), "Atlas/UI/" + card.SecondIcon);
        hex::Color background, main;
        // The expected colours come from the same conversion the game offers, so this checks which
        // table colour reaches which image, not the conversion itself.
        ToolMgr::Instance().HexToColor(card.BGColor, background);
        ToolMgr::Instance().HexToColor(card.MainColor, main);
        EXPECT_EQ(face.BG->color(), background);
        EXPECT_EQ(face.imgBG_2->color(), main);
        EXPECT_EQ(face.imgBG_1->color(), main);
        EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "refCard.MainIcon:" + card.MainIcon));
    }
}

}  // namespace
}  // namespace hexgame::cardtest
