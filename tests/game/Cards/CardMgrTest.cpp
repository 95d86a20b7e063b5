// The card manager in a live battle: energy and the card choice it opens, the draws, the card
// effects (at once or held back until release), and the three stored values.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "CardFixture.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Cards/CardWindow.h"
#include "game/Snake/PlayerViewMgr.h"
#include "game/UI/BattleWindow.h"

namespace hexgame::cardtest {
namespace {

// What the bus carried, kept past the send.
class Listener {
  public:
    // Every handler registered here needs its matching Off in the destructor, because the bus
    // calls back into this object by address. A listener hears only what is posted after it is
    // built, so tests create it just before the sends they want to record.
    Listener() {
        Send::On(*this, &Listener::HeardHeal);
        Send::On(*this, &Listener::HeardShop);
    }
    ~Listener() {
        Send::Off(*this, &Listener::HeardHeal);
        Send::Off(*this, &Listener::HeardShop);
    }
    // Copying is ruled out: a copy would not be registered itself, yet its destructor would still
    // call Off.
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    std::vector<CardList> lists;
    std::vector<hex::Transform*> healed;

  private:
    void HeardHeal(const msg::SnakeCureHP& cure) { healed.push_back(cure.healed.Get()); }
    void HeardShop(const msg::ShopCard& offer) {
        // The message carries only a pointer to the list, so the list is copied for reading after
        // the send. The card pointers inside it still refer to rows of the card table.
        if (offer.cards) lists.push_back(*offer.cards);
    }
};

class CardMgrTest : public CardFixture {
  protected:
    CardMgr& cards() { return CardMgr::Instance(); }
    static float EnergyBar() {
        BattleWindow* hud = BattleWindow::Instance();
        // -1 stands for a missing window or image, so a missing bar fails every comparison with an
        // expected fill.
        return hud && hud->imgProgress ? hud->imgProgress->fillAmount() : -1.0f;
    }
    static std::vector<std::size_t> Positions(const CardList& list) {
        std::vector<std::size_t> positions;
        // A card that is not a row of the table maps to the table's size, which lies outside every
        // valid position and so fails the range checks.
        for (const RefCard* card : list)
            positions.push_back(PositionOf(card));
        return positions;
    }
    static std::vector<std::size_t> Offered() {
        CardList shown;
        for (const auto& slot : CardWindow::Instance()->cartViewStore) {
            // Slots outlive a single opening, so an inactive one may still hold an earlier card
            // and is left out.
            if (slot->Obj->activeSelf()) shown.push_back(slot->card());
        }
        return Positions(shown);
    }
    // The list is taken by value, so sorting leaves the caller's order alone. Sorting brings
    // duplicates together: {3, 0, 3} becomes {0, 3, 3} and the equal neighbours are found.
    static bool AllDifferent(std::vector<std::size_t> positions) {
        std::sort(positions.begin(), positions.end());
        return std::adjacent_find(positions.begin(), positions.end()) == positions.end();
    }
};

// ---- Energy and the card choice ---------------------------------------------------------------

TEST_F(CardMgrTest, TheTwentiethKillPausesAndOffersThreeDifferentOrdinaryCards) {
    battle().StartBattle();
    // One kill short of a full bar: 19 of 20 is a fill of 0.95 and must not open anything yet.
    Kill(19);
    EXPECT_EQ(cards().Energy(), 19);
    EXPECT_FLOAT_EQ(EnergyBar(), 0.95f);
    EXPECT_FALSE(IsOpen("CardWindow"));
    EXPECT_EQ(battle().State(), BattleState::Game);

    Kill(1);
    EXPECT_TRUE(IsOpen("CardWindow"));
    EXPECT_EQ(battle().State(), BattleState::Pause);
    EXPECT_EQ(cards().Energy(), 0);
    EXPECT_EQ(cards().StoredEnergy(), 20) << "until a card is taken, a snapshot keeps the bar full";
    // The default of -1 can only come back when the key is absent, which tells "never stored" from
    // a stored 0.
    EXPECT_EQ(LocalSave::GetInt(CardMgr::ENEGRY, -1), -1) << "nothing is stored on its own";
    EXPECT_EQ(EnergyBar(), 0.0f);
    const std::vector<std::size_t> offered = Offered();
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_TRUE(AllDifferent(offered));
    // Ordinary cards fill the table positions below FunCard, so no hat may appear in this choice.
    for (std::size_t position : offered)
        EXPECT_LT(position, static_cast<std::size_t>(CardMgr::FunCard));
}

TEST_F(CardMgrTest, AFullBarAtTheKillGoalWaitsForTheFirstKillOfTheNextLevel) {
    // One kill short of the goal and one short of a full bar, so the next kill reaches both at
    // once and shows which of them wins.
    battle().HasKill = battle().NeedKill() - 1;
    cards().SetEnergy(19);
    Kill(1);  // the goal: the level is won
    EXPECT_FALSE(IsOpen("CardWindow"));
    EXPECT_EQ(cards().Energy(), 20);
    EXPECT_EQ(EnergyBar(), 1.0f);
    Kill(1);  // still at the goal
    EXPECT_FALSE(IsOpen("CardWindow"));
    EXPECT_EQ(cards().Energy(), 21);
    // Energy is not capped at a full bar while the choice waits: 21 / 20 = 1.05.
    EXPECT_FLOAT_EQ(cards().EnergyProcess(), 1.05f);

    battle().NextLv();
    EXPECT_EQ(cards().Energy(), 21);  // a level change keeps it
    Kill(1);
    EXPECT_TRUE(IsOpen("CardWindow"));
    // The surplus is not carried into the next bar; the energy is set to 0, whatever it had grown
    // to.
    EXPECT_EQ(cards().Energy(), 0);
}

TEST_F(CardMgrTest, DevouredHealsTheHeadOnEveryKillByTheNearestWholeShare) {
    struct Case {
        int bodyLevel;
        std::int32_t maxHP;
        bool fullBar;  // the kill also opens the card choice
        std::int32_t heal;
    };
    // 5 % in single precision is a hair below 0.05: 22.5 rounds to 22, 24.99... to 25.
    const Case cases[] = {{1, 450, false, 22}, {2, 500, false, 25}, {4, 600, false, 30}, {2, 500, true, 25}};
    const RefCard devoured = Made(CardType::Devoured, 5);
    for (const Case& c : cases) {
        // Each case starts from a zero share, so nothing left by the previous case's card can
        // enter this heal.
        cards().SetKillAndCure(0.0f);
        Take(devoured);
        SetBody({c.bodyLevel});
        ASSERT_EQ(snake().MaxHP(), c.maxHP);
        // Far enough below the maximum that no heal is cut off: the largest case ends at 130 of
        // 600.
        snake().HP = 100;
        // Keeps the kill away from the level goal, where a full bar would not open the choice.
        battle().HasKill = 0;
        cards().SetEnergy(c.fullBar ? 19 : 0);
        Kill(1);
        EXPECT_EQ(snake().HP, 100 + c.heal) << "level " << c.bodyLevel;
        EXPECT_EQ(IsOpen("CardWindow"), c.fullBar) << "level " << c.bodyLevel;
        // The next case checks whether its own kill opens the window, so it has to start with it
        // closed.
        WindowMgr::Instance().CloseWindow<CardWindow>();
    }
    // The last case left a level 2 body with 500 HP and a 5 % share: 499 + 25 would be 524, and
    // the heal must stop at 500.
    snake().HP = snake().MaxHP() - 1;
    Kill(1);
    EXPECT_EQ(snake().HP, snake().MaxHP());
}

// ---- Card effects ------------------------------------------------------------------------------

TEST_F(CardMgrTest, HeldBackEffectsWaitForTheReleaseAndRunInTheOrderTaken) {
    SetBody({3, 2});
    snake().HP = 100;
    for (const auto& torso : snake().Exorcisms)
        torso->Hp = 10;
    Listener heals;

    // The order matters: the body heal is taken before the new segment, so on release it must
    // reach only the segments that exist before that segment is added.
    Take(FirstOf(CardType::HealBody));
    Take(FirstOf(CardType::AddBody));
    Take(FirstOf(CardType::HealHead));
    EXPECT_EQ(snake().HP, 100);
    EXPECT_EQ(Levels(), (std::vector<int>{3, 2}));
    for (const auto& torso : snake().Exorcisms)
        EXPECT_EQ(torso->Hp, 10);
    EXPECT_TRUE(heals.healed.empty());

    // The added segment takes the second level of the body at release, not when taken.
    snake().ExtendExorcisms(6);
    const std::int32_t headBefore = snake().HP;  // a higher top level raised it
    // Recorded before the release, so it holds the three segments of levels 6, 3 and 2 but not the
    // one still to be added. The head goes last because its heal was taken last.
    std::vector<hex::Transform*> expected;
    for (const auto& torso : snake().Exorcisms)
        expected.push_back(torso->Trans.Get());
    expected.push_back(snake().SnakeHead());

    cards().CardDelayEffect();
    EXPECT_EQ(heals.healed, expected);
    // 6, 3 and 2 were there before the release; the 5 is the segment from the AddBody card.
    EXPECT_EQ(Levels(), (std::vector<int>{6, 5, 3, 2}));
    EXPECT_EQ(snake().HP, headBefore + hex::RoundToInt(snake().MaxHP() * 0.3f));
    // The last segment is the original level 2 one, still at 10 HP, and it gains half of its own
    // maximum.
    EXPECT_EQ(snake().Exorcisms.back()->Hp, 10 + hex::RoundToInt(snake().Exorcisms.back()->MaxHP() * 0.5f));
    EXPECT_TRUE(cards().cardDelayEffect.empty());

    cards().CardDelayEffect();  // released once only
    EXPECT_EQ(heals.healed.size(), expected.size());
}

TEST_F(CardMgrTest, IncomeTakenTwiceMakesAnEatenEnemyWorth36Gold) {
    const RefCard& income = FirstOf(CardType::Income);
    // The sums below rest on this value: two cards of 10 % add up to a bonus of 0.2.
    ASSERT_EQ(income.Value, 10);
    Take(income);
    Take(income);
    EXPECT_FLOAT_EQ(cards().AddGold(), 0.2f);
    cards().SaveCardData();
    // Exact equality is meant: the stored float must come back unchanged, without rounding on the
    // way.
    EXPECT_EQ(LocalSave::GetFloat(CardMgr::KILLADDGOLD, -1.0f), cards().AddGold());
    const std::int32_t before = CurrencyMgr::Instance().Gold();
    Kill(1);
    // 36 is what a base of 30 gives with the 20 % bonus: 30 * 1.2.
    EXPECT_EQ(CurrencyMgr::Instance().Gold() - before, 36);
}

TEST_F(CardMgrTest, SpeedAndHatCardsApplyAtOnce) {
    const float speed = snake().Speed();
    // The made card is a temporary that is gone after this statement, which suits an effect
    // applied during the send. Cards that are held back are taken from the table in these tests,
    // so they outlive the wait.
    Take(Made(CardType::AddSpeed, 10));
    EXPECT_FLOAT_EQ(snake().Speed(), speed + 0.4f);
    Take(Made(CardType::Hat, 4));
    EXPECT_EQ(PlayerViewMgr::Instance().hatIndex, 4);
    EXPECT_TRUE(cards().cardDelayEffect.empty());
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "GetCard"));
}

TEST_F(CardMgrTest, AGetCardWithoutACardIsLoggedAndChangesNothing) {
    Send::Post(msg::GetCard{nullptr});
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "GetCard without a card"));
    EXPECT_TRUE(cards().cardDelayEffect.empty());
    EXPECT_EQ(cards().AddGold(), 0.0f);
}

// ---- Draws ---------------------------------------------------------------------------------------

TEST_F(CardMgrTest, DrawsNeverRepeatACardAndReachEveryPositionOfTheirRange) {
    struct Case {
        std::int32_t num, first, end;
    };
    // Ranges are half open: 0 to 5 are the ordinary cards and 6 to 14 the hats. The last case
    // draws the whole range, so a single repeat would leave a card out.
    for (const Case c : {Case{3, 0, 6}, Case{2, 0, 6}, Case{1, 6, 15}, Case{6, 0, 6}}) {
        std::set<std::size_t> seen;
        // With even draws, the hardest case, one card out of nine, misses a given position in all
        // 200 rounds with a chance of (8/9)^200, about 6 in 10^11.
        for (int round = 0; round < 200; ++round) {
            const std::vector<std::size_t> drawn = Positions(cards().GetCardList(c.num, c.first, c.end));
            ASSERT_EQ(drawn.size(), static_cast<std::size_t>(c.num));
            EXPECT_TRUE(AllDifferent(drawn));
            seen.insert(drawn.begin(), drawn.end());
        }
        // Count, lowest and highest together pin down the exact set: nine different positions from
        // 6 to 14 can only be all of them.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.end - c.first)) << c.num << " of " << c.first;
        EXPECT_EQ(*seen.begin(), static_cast<std::size_t>(c.first));
        EXPECT_EQ(*seen.rbegin(), static_cast<std::size_t>(c.end - 1));
    }
}

TEST_F(CardMgrTest, TheShopAlwaysOffersTwoDifferentOrdinaryCardsThenAHat) {
    Listener shop;
    for (int round = 0; round < 100; ++round)
        cards().ShopCard();
    ASSERT_EQ(shop.lists.size(), 100u);
    for (const CardList& list : shop.lists) {
        const std::vector<std::size_t> positions = Positions(list);
        ASSERT_EQ(positions.size(), 3u);
        EXPECT_NE(positions[0], positions[1]);
        // Checking the larger of the two bounds both.
        EXPECT_LT(std::max(positions[0], positions[1]), 6u);
        EXPECT_GE(positions[2], 6u);
        EXPECT_LT(positions[2], 15u);
        EXPECT_EQ(list[2]->CardType, CardType::Hat);
    }
}

TEST_F(CardMgrTest, ACardTableShorterThanAskedIsLoggedAndDrawnFromWhatItHas) {
    RefMap<std::int32_t, RefCard> full = std::move(RefCard::cacheMap);
    // A moved-from map is only known to be valid, not empty, so it is cleared before the short
    // table is built.
    RefCard::cacheMap.Clear();
    // The four rows are copies, so the originals stay in the full table and pointers to them held
    // elsewhere remain good.
    for (std::size_t i = 0; i < 4; ++i)
        RefCard::cacheMap.Put(full.At(i).first, std::make_unique<RefCard>(*full.At(i).second));

    const std::vector<std::size_t> three = Positions(cards().GetCardList(3, 0, 6));
    EXPECT_EQ(three.size(), 3u);
    EXPECT_TRUE(AllDifferent(three));
    EXPECT_LT(*std::max_element(three.begin(), three.end()), 4u);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "the card table has 4 rows"));

    // A request for more cards than there are rows returns fewer cards instead of repeating one.
    EXPECT_EQ(cards().GetCardList(6, 0, 6).size(), 4u);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "only 4 could be drawn"));
    // The hat range starts at 6, past the last of the four rows, so nothing can be drawn from it.
    EXPECT_TRUE(cards().GetCardList(1, 6, 15).empty());

    Listener shop;
    cards().ShopCard();
    ASSERT_EQ(shop.lists.size(), 1u);
    // The offer is still sent, with the two ordinary cards and no hat.
    EXPECT_EQ(shop.lists[0].size(), 2u);

    // The table is static and shared with the other tests, so it is put back. Nothing drawn above
    // may be used after this, since the copies go with the short table.
    RefCard::cacheMap = std::move(full);
}

// ---- Stored values ------------------------------------------------------------------------------

TEST_F(CardMgrTest, TheThreeValuesSurviveARestartAndErasingTheRunStoresZeros) {
    // Stands in for a new process: a fresh manager replaces the old one, so whatever it knows
    // afterwards was read from the store by Init.
    const auto restart = [] {
        CardMgr::Instance() = CardMgr();
        CardMgr::Instance().Init();
    };
    cards().SetEnergy(7);
    cards().SetAddGold(0.3f);
    cards().SetKillAndCure(0.05f);
    cards().SaveCardData();  // the run's snapshot
    restart();
    EXPECT_EQ(cards().Energy(), 7);
    EXPECT_FLOAT_EQ(EnergyBar(), 0.35f);
    EXPECT_EQ(cards().AddGold(), 0.3f);
    EXPECT_EQ(cards().KillAndCure(), 0.05f);

    cards().JustClearLocalData();
    // Erasing touches the store alone; the running manager keeps its values until the restart
    // below reads the zeros.
    EXPECT_EQ(cards().Energy(), 7);
    EXPECT_EQ(cards().AddGold(), 0.3f);
    EXPECT_EQ(cards().KillAndCure(), 0.05f);
    restart();
    EXPECT_EQ(cards().Energy(), 0);
    EXPECT_EQ(cards().AddGold(), 0.0f);
    EXPECT_EQ(cards().KillAndCure(), 0.0f);
}

TEST_F(CardMgrTest, ClearingTheCardsZeroesTheEnergyInMemoryOnlyAndKeepsHeldBackEffects) {
    cards().SetEnergy(12);
    cards().SetAddGold(0.3f);
    cards().SetKillAndCure(0.05f);
    Take(FirstOf(CardType::HealHead));
    cards().ClearAllCard();
    EXPECT_EQ(cards().Energy(), 0);
    // The bar is not redrawn by the clearing, so it still shows 12 / 20 = 0.6 while the energy is
    // already 0.
    EXPECT_FLOAT_EQ(EnergyBar(), 0.6f);
    EXPECT_EQ(cards().AddGold(), 0.0f);
    EXPECT_EQ(cards().KillAndCure(), 0.0f);
    EXPECT_FALSE(LocalSave::HasKey(CardMgr::ENEGRY)) << "stored only by the run's snapshot";
    // The heal taken above is still queued and would run at the next CardDelayEffect.
    EXPECT_EQ(cards().cardDelayEffect.size(), 1u);
}

}  // namespace
}  // namespace hexgame::cardtest
