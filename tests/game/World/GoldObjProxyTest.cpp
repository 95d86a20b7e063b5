/*
 * Follows a gold coin from being touched to lying in its pool again, with a spawner that holds the
 * coin template and a separate head object that does the touching. Each test places a coin, moves
 * the head onto it and checks the result, then parks the head and lets two seconds pass so that
 * the coin is recycled. The in-memory store is bound before the spawner is built and unbound
 * before the base fixture is torn down.
 */
#include "game/World/GoldObjProxy.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/store/KeyValueStore.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Framework/LocalSave.h"

namespace hexgame {
namespace {

class GoldObjProxyTest : public hextest::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        store.OpenInMemory();
        LocalSave::Bind(store);
        Spawner({CoinTemplate()});
        head = Toucher();
    }
    void TearDown() override {
        LocalSave::Unbind();
        WorldFixture::TearDown();
    }

    hex::GameObject* PlaceCoin(const glm::vec3& at) {
        return spawner->GetObj("GoldCoin", at, glm::quat(1, 0, 0, 0));
    }
    static bool Shown(hex::GameObject& coin, std::string_view child) {
        return coin.transform().Find(child)->gameObject().activeSelf();
    }

    hex::KeyValueStore store;
    hex::GameObject* head = nullptr;
};

TEST_F(GoldObjProxyTest, ACoinPaysAHundredRaisedByTheCardBonusTiesToEven) {
    struct Case {
        float addGold;
        std::int32_t money;
    };
    // A bonus of 0.125 gives 112.5, which goes down to the even 112, and 0.135 gives 113.5, which
    // goes up to the even 114. Rounding halves up would turn the first into 113.
    for (const Case& c : {Case{0.0f, 100}, Case{0.05f, 105}, Case{0.125f, 112}, Case{0.135f, 114}}) {
        SCOPED_TRACE(c.addGold);
        world.addGold = c.addGold;
        // Both lists gather entries across cases, and the checks below expect exactly one in each.
        world.severed.clear();
        world.shown.clear();
        const glm::vec3 at(3, 0, 3);
        hex::GameObject* coin = PlaceCoin(at);
        const std::int32_t before = CurrencyMgr::Instance().Gold();
        Touch(*head, at);

        EXPECT_EQ(CurrencyMgr::Instance().Gold() - before, c.money);
        ASSERT_EQ(world.shown.size(), 1u);
        EXPECT_EQ(world.shown[0].money, c.money);
        EXPECT_EQ(world.shown[0].position, at);
        // Unregistered without size-based gold.
        EXPECT_EQ(world.severed,
                  (std::vector<std::pair<std::int32_t, bool>>{{coin->GetInstanceID(), false}}));
        // The next case places its coin at this same spot, so the head must have left it by then.
        Park(*head);
        Seconds(2.0f);  // played out and pooled, ready for the next case
    }
}

TEST_F(GoldObjProxyTest, PickingUpSwapsTheModelAndGlowForTheEffectAndRecyclingSwapsBack) {
    hex::GameObject* coin = PlaceCoin({0, 0, 6});
    EXPECT_TRUE(Shown(*coin, "SM_UI_Coin_01"));
    EXPECT_TRUE(Shown(*coin, "VipCircle"));
    EXPECT_FALSE(Shown(*coin, "Coin"));

    Touch(*head, {0, 0, 6});
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "金币被收集"));
    EXPECT_FALSE(Shown(*coin, "SM_UI_Coin_01"));
    EXPECT_FALSE(Shown(*coin, "VipCircle"));
    EXPECT_TRUE(Shown(*coin, "Coin"));

    Park(*head);
    Seconds(2.0f);
    ASSERT_EQ(world.recycled, std::vector<std::int32_t>{coin->GetInstanceID()});
    EXPECT_FALSE(coin->activeSelf());
    // The children's own flags are read, so they can be checked although the coin itself is now
    // inactive.
    EXPECT_TRUE(Shown(*coin, "SM_UI_Coin_01"));
    EXPECT_TRUE(Shown(*coin, "VipCircle"));
    EXPECT_FALSE(Shown(*coin, "Coin"));
}

}  // namespace
}  // namespace hexgame
