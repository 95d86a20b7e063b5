// The victory shop as the player meets it: prices against gold, buying, the held-back effects
// released on leaving, the curtain lifted, and the one gold advertisement per visit with its
// coin burst.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardFixture.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Cards/FxCoinProxy.h"
#include "game/Cards/StoreVictoryWindow.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/ToolMgr.h"
#include "game/Snake/PlayerViewMgr.h"
#include "game/UI/BlackWindow.h"
#include "game/UI/UIRootTwoD.h"

namespace hexgame::cardtest {
namespace {

// Scatter radius in canvas units. The shop states it in world units, while the coins are measured
// on the system canvas, so comparing the two without this factor would be wrong.
constexpr float kScatter = StoreVictoryWindow::kCoinScatterRadius * FxCoinProxy::kCanvasUnitsPerWorldUnit;

// The helpers go through the StoreVictoryWindow singleton, so they work only once the window has
// been opened. OpenShop does this for most tests; the last one opens the window itself to leave
// the curtain and the fixed shelf out.
class StoreVictoryWindowTest : public CardFixture {
  protected:
    // The shop opened over the covering curtain, as after a won level, with these cards.
    StoreVictoryWindow& OpenShop(const CardList& shelf) {
        // The curtain gets 2.1 s to close before the shop opens over it; closing the shop later
        // lifts this same curtain.
        BlackWindow::Instance()->OpenBlack({});
        RunSeconds(2.1f);
        WindowMgr::Instance().OpenWindow<StoreVictoryWindow>();
        // The message carries only a pointer to the list, and the window must be open to hear it,
        // so the post comes after OpenWindow. Callers pass a temporary list, which lives until
        // OpenShop returns; the cards themselves must outlive the visit.
        Send::Post(msg::ShopCard{&shelf});
        RunSeconds(0.5f);
        EXPECT_TRUE(IsOpen("StoreVictoryWindow"));
        return *StoreVictoryWindow::Instance();
    }
    static CardShopItemView& Item(int i) {
        return *StoreVictoryWindow::Instance()->itemProxyList.at(static_cast<std::size_t>(i));
    }
    static std::string BuySprite(int i) { return Item(i).btnClick->GetComponent<hex::Image>()->spritePath(); }
    // Asks for activeInHierarchy, so an object under a hidden parent counts as not shown even when
    // its own flag is on. A null object counts as not shown too.
    static bool Shown(const hex::GameObject* object) { return object && object->activeInHierarchy(); }
    static std::int32_t Gold() { return CurrencyMgr::Instance().Gold(); }
    // The shop's colour constants are text while the components hold hex::Color, so the text is
    // converted before the two are compared.
    static hex::Color ColourOf(std::string_view text) {
        hex::Color colour;
        ToolMgr::Instance().HexToColor(text, colour);
        return colour;
    }
    // Image and shadow change together with the state of the advertisement, so both are checked in
    // one place.
    static void ExpectAdButton(StoreVictoryWindow& shop, std::string_view image, std::string_view shadow) {
        EXPECT_EQ(shop.btnADGetMoney->GetComponent<hex::Image>()->color(), ColourOf(image));
        EXPECT_EQ(shop.btnADGetMoney->GetComponent<hex::Shadow>()->effectColor(), ColourOf(shadow));
    }
    // The coins of the burst, on the system canvas.
    static std::vector<FxCoinProxy*> Coins() {
        // Only active children count: a coin that has gone back to the pool is switched off and
        // drops out of the list.
        std::vector<FxCoinProxy*> coins;
        hex::Transform* canvas = UIRootTwoD::Instance()->systemCanvas();
        for (int i = 0; i < canvas->childCount(); ++i) {
            hex::GameObject& child = canvas->GetChild(i)->gameObject();
            if (auto* coin = child.GetComponent<FxCoinProxy>(); coin && child.activeSelf())
                coins.push_back(coin);
        }
        return coins;
    }
    static glm::vec3 WorldPosition(hex::Component& control) {
        // The result is dropped; the call is made for its effect on the transform, and so has to
        // come before the position is read.
        hex::RectTransform::FrameOf(control.transform());
        return control.transform().position();
    }
};

// With 500 gold the two cards at 300 show Button_2 and the hat at 800 shows Button_0. Buying the
// first leaves 500 - 300 = 200, which is less than 300, so the second card turns to Button_0 as
// well.
TEST_F(StoreVictoryWindowTest, BuyButtonsFollowTheGoldAndABuyPaysOnceAndMarksTheItemSoldOut) {
    const RefCard first = Made(CardType::Income, 10, 300);
    const RefCard second = Made(CardType::AddSpeed, 10, 300);
    const RefCard hat = Made(CardType::Hat, 2, 800);
    CurrencyMgr::Instance().SetGold(500);
    StoreVictoryWindow& shop = OpenShop({&first, &second, &hat});
    EXPECT_EQ(shop.txtGold->text(), "500");
    EXPECT_EQ(Item(0).Price->text(), "300");
    EXPECT_EQ(Item(2).Price->text(), "800");
    EXPECT_EQ(BuySprite(0), "Atlas/UI/Button_2");
    EXPECT_EQ(BuySprite(1), "Atlas/UI/Button_2");
    EXPECT_EQ(BuySprite(2), "Atlas/UI/Button_0");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Shown(Item(i).HasSell)) << i;

    Click(Item(0).btnClick);
    EXPECT_EQ(Gold(), 200);
    EXPECT_EQ(shop.txtGold->text(), "200");
    // The card's value is a percentage: 10 becomes a gold bonus of 0.1.
    EXPECT_FLOAT_EQ(CardMgr::Instance().AddGold(), 0.1f);
    EXPECT_TRUE(Shown(Item(0).HasSell));
    EXPECT_FALSE(Shown(&Item(0).btnClick->gameObject()));
    EXPECT_EQ(BuySprite(1), "Atlas/UI/Button_0");
    EXPECT_EQ(BuySprite(2), "Atlas/UI/Button_0");

    Click(Item(2).btnClick);  // too dear
    EXPECT_EQ(Gold(), 200);
    EXPECT_FALSE(Shown(Item(2).HasSell));
    // The refused hat has value 2, so an index still at 0 shows that the click gave nothing as
    // well as costing nothing.
    EXPECT_EQ(PlayerViewMgr::Instance().hatIndex, 0);
}

// Nothing moves while the shop is open: every card gives at the purchase, which is stored with
// the gold it cost.
TEST_F(StoreVictoryWindowTest, AHatAndAHealBodyApplyAtThePurchaseAndAreStoredWithTheGoldSpent) {
    const RefCard heal = Made(CardType::HealBody, 50, 100);
    const RefCard speed = Made(CardType::AddSpeed, 10, 100);
    const RefCard hat = Made(CardType::Hat, 3, 100);
    SetBody({2, 2});
    // The segments are hurt first so that the heal has room to show: a card of value 50 adds half
    // of MaxHP, rounded, to these 10 points.
    for (const auto& torso : snake().Exorcisms)
        torso->Hp = 10;
    CurrencyMgr::Instance().SetGold(1000);
    StoreVictoryWindow& shop = OpenShop({&heal, &speed, &hat});

    Click(Item(2).btnClick);
    EXPECT_EQ(PlayerViewMgr::Instance().hatIndex, 3);
    Click(Item(0).btnClick);
    // Two cards at 100 were bought from 1000; the speed card stays on the shelf and must cost
    // nothing.
    EXPECT_EQ(Gold(), 800);
    for (const auto& torso : snake().Exorcisms)
        EXPECT_EQ(torso->Hp, 10 + hex::RoundToInt(torso->MaxHP() * 0.5f));
    // The default of -1 tells a key that was never stored from a real value, so a missing save
    // cannot pass.
    EXPECT_EQ(LocalSave::GetInt(CurrencyMgr::GOLD, -1), 800);
    EXPECT_EQ(LocalSave::GetInt(PlayerViewMgr::SNAKEHHapindex, -1), 3);

    // Leaving must not apply the heal again; a second release would lift the segments above the
    // value already checked.
    Click(shop.btnClose);
    EXPECT_FALSE(IsOpen("StoreVictoryWindow"));
    for (const auto& torso : snake().Exorcisms)
        EXPECT_EQ(torso->Hp, 10 + hex::RoundToInt(torso->MaxHP() * 0.5f)) << "released once";
    EXPECT_TRUE(IsOpen("BlackWindow"));  // lifting
    RunSeconds(2.1f);
    EXPECT_FALSE(IsOpen("BlackWindow"));
}

TEST_F(StoreVictoryWindowTest, TheGoldAdvertisementPaysOnceAndBurstsFifteenCoinsToTheCounter) {
    CardMgr::Instance().ShopCard();  // no shop listening yet: nothing happens
    CurrencyMgr::Instance().SetGold(100);
    StoreVictoryWindow& shop = OpenShop({&Row(0), &Row(1), &Row(6)});
    ExpectAdButton(shop, StoreVictoryWindow::CanADColor, StoreVictoryWindow::CanADColorShadow);
    // Both positions are read before the click and later compared exactly with what the coins
    // stored, so button and counter must stay where they are in between.
    const glm::vec3 start = WorldPosition(*shop.btnADGetMoney);
    const glm::vec3 counter = WorldPosition(*shop.txtGold);

    Click(shop.btnADGetMoney);
    EXPECT_EQ(ads.rewardedShown, 1);
    EXPECT_EQ(TolvGames::AdManager::Instance().AdName, "getMoney");
    ads.WatchToTheEnd();
    // Waits up to 30 frames for the reward but stops on the frame that pays it, so the coins are
    // looked at before they have moved far.
    for (int frame = 0; frame < 30 && Gold() == 100; ++frame)
        RunFrames(1);
    EXPECT_EQ(Gold(), 100 + 3888);
    EXPECT_EQ(shop.txtGold->text(), "3988");
    ExpectAdButton(shop, StoreVictoryWindow::CanntADColor, StoreVictoryWindow::CanntADColorShadw);

    const std::vector<FxCoinProxy*> coins = Coins();
    // The count has to hold before the loops below, which would pass without checking anything on
    // an empty list.
    ASSERT_EQ(coins.size(), 15u);
    for (FxCoinProxy* coin : coins) {
        EXPECT_EQ(coin->spawnPos, start);
        EXPECT_EQ(coin->targetPos, counter);
        EXPECT_NEAR(hex::Distance(coin->flyPos, start), kScatter, 0.01f);
        EXPECT_EQ(coin->imgCoin->spritePath(), "Atlas/UI/coin_02");
    }
    // Scattering: never beyond the circle, until every coin has reached it.
    const float scatterTime = StoreVictoryWindow::kCoinScatterRadius * 0.5f;
    for (float t = 0.0f; t < scatterTime - 0.02f; t += 1.0f / 60.0f) {
        RunFrames(1);
        for (FxCoinProxy* coin : coins)
            EXPECT_LE(hex::Distance(coin->transform().position(), start), kScatter + 0.01f);
    }
    // Then each flies to the counter and goes back to the pool.
    RunSeconds(8.0f);
    EXPECT_TRUE(Coins().empty());
    EXPECT_EQ(ObjectPool::Instance().IdleCount("FxFly(Clone)"), 15u);
    // The pointers are still good here because pooled coins are switched off, not destroyed; each
    // one rests where its flight ended.
    for (FxCoinProxy* coin : coins)
        EXPECT_LT(hex::Distance(coin->transform().position(), counter), 0.01f);

    Click(shop.btnADGetMoney);  // used for this visit
    EXPECT_EQ(ads.rewardedShown, 1);

    // A new visit makes the advertisement available again. The reference `shop` is used after the
    // reopening, which relies on the window object being kept through closing.
    Click(shop.btnClose);
    RunSeconds(2.1f);
    OpenShop({&Row(2), &Row(3), &Row(7)});
    ExpectAdButton(shop, StoreVictoryWindow::CanADColor, StoreVictoryWindow::CanADColorShadow);
    Click(shop.btnADGetMoney);
    EXPECT_EQ(ads.rewardedShown, 2);
}

// The drawn shelf is two different ordinary cards and then a hat. A later list of two cards is too
// short for the three items, so it is refused as a whole with an error and not filled in part.
TEST_F(StoreVictoryWindowTest, TheDrawnShelfFillsTheItemsAndAShortListLeavesThemAsTheyWere) {
    WindowMgr::Instance().OpenWindow<StoreVictoryWindow>();
    CardMgr::Instance().ShopCard();
    // Holds the record pointers, not copies, so the last loop proves that each item still shows
    // the very same card.
    const RefCard* shelf[3];
    for (int i = 0; i < 3; ++i) {
        shelf[i] = Item(i).refCard;
        ASSERT_NE(shelf[i], nullptr) << i;
        EXPECT_TRUE(Shown(Item(i).cartView.Obj)) << i;
    }
    EXPECT_NE(shelf[0], shelf[1]);
    EXPECT_NE(shelf[0]->CardType, CardType::Hat);
    EXPECT_NE(shelf[1]->CardType, CardType::Hat);
    EXPECT_EQ(shelf[2]->CardType, CardType::Hat);

    const CardList shortList{&Row(4), &Row(5)};
    Send::Post(msg::ShopCard{&shortList});
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "商店物品数量不足"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Item(i).refCard, shelf[i]) << i;
}

}  // namespace
}  // namespace hexgame::cardtest
