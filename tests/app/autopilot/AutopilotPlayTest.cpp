// The autopilot playing the whole game through its touch input: minutes of play, the card
// choice, the shop, defeats with their revive and restart, and falling bombs.
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "AutopilotFixture.h"
#include "BusCounter.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Cards/CardShopItemView.h"
#include "game/Cards/CardWindow.h"
#include "game/Cards/SelectCardView.h"
#include "game/Cards/StoreVictoryWindow.h"
#include "game/Enemies/Missile.h"
#include "game/Enemies/RandomLaunchMgr.h"
#include "game/Framework/RefCard.h"
#include "game/Services/LocalAdProvider.h"
#include "game/Services/SDKBundle.h"
#include "game/Snake/PlayerMgr.h"
#include "game/UI/GameOverWindow.h"
#include "game/UI/WindowMgr.h"

namespace hexapp::autopilottest {
namespace {

using hexgame::BattleMgr;
using hexgame::BattleState;
using hexgame::PlayerMgr;
using hexgame::WindowMgr;

// A plain function, so that FlyUntil can take it by name as its condition.
bool InBattle() {
    return BattleMgr::Instance().State() == BattleState::Game;
}

// Each window type gives a function without arguments, which FlyUntil takes by name; waiting for a
// window to close needs a lambda around it.
template <class Window>
bool Open() {
    return WindowMgr::Instance().IsOpen<Window>();
}

class AutopilotPlayTest : public AutopilotFixture {
  protected:
    // A lethal hit on the head of the running battle.
    void KillTheHead() {
        ASSERT_TRUE(FlyUntil(InBattle, 10 * 60));
        hexgame::Send::Post(
            hexgame::msg::BeAttack{PlayerMgr::Instance().SnakeHead(), PlayerMgr::Instance().HP});
        ASSERT_EQ(BattleMgr::Instance().State(), BattleState::GameOver);
    }
    // The defeat window comes and goes, and the battle runs again.
    void ThroughTheDefeat() {
        ASSERT_TRUE(FlyUntil(Open<hexgame::GameOverWindow>, 6 * 60));
        ASSERT_TRUE(FlyUntil([] { return !Open<hexgame::GameOverWindow>(); }, 20 * 60));
        ASSERT_TRUE(FlyUntil(InBattle, 10 * 60)) << "the battle did not run again";
    }
};

TEST_F(AutopilotPlayTest, PlaysMinutesOfTheGameWinningLevelsAndNeverStandsStill) {
    int lifts = 0;
    // Only the autopilot's own finger counts, told by its pointer id.
    game->SetPointerListener([&lifts](long, GameHost::PointerKind kind, int pointerId, glm::vec2) {
        if (kind == GameHost::PointerKind::Up && pointerId == Finger::kPointerId) ++lifts;
    });
    constexpr int kFrames = 5 * kMinute;
    Fly(kFrames);

    const AutopilotSummary& run = pilot->Summary();
    // The pilot is created after the opening, so its count holds just the 18000 frames flown here.
    EXPECT_EQ(run.frames, kFrames);
    EXPECT_GE(run.levelsWon, 1);
    EXPECT_GT(run.kills, 0);
    EXPECT_GT(run.goldEarned, 0);
    // Four fifths of 18000 is 14400 frames; the rest is left for windows and level changes.
    EXPECT_GT(framesInBattle, kFrames * 8 / 10) << "the battle stood still too long";
    // Five minutes hold 15 spans of 20 s, so 10 leaves room for time spent outside battle.
    EXPECT_GE(lifts, 10) << "the finger comes off every 20 s of play (and for each window)";
    EXPECT_EQ(store.GetInt("HASLocalData", 0), 1) << "a lift stores the run";
    EXPECT_EQ(errors, 0) << Errors();
}

// Keeps a second data directory as a member, so that the replay can open a store without the first
// run's saves.
class AutopilotReplayTest : public AutopilotPlayTest {
  protected:
    // What a run shows at its end: the summary and where the head stands.
    static std::string Outcome(Autopilot& pilot) {
        // The position reveals a drift in steering that the summary's whole-number counts could
        // miss. It needs a live snake head.
        const glm::vec3 head = PlayerMgr::Instance().SnakeHead()->position();
        return pilot.Summary().ToJson() + " " + std::to_string(head.x) + " " + std::to_string(head.z);
    }
    hextest::TempDir secondData;
};

TEST_F(AutopilotReplayTest, TwoRunsFromOneSeedOnFreshStoresEndAlike) {
    Fly(3 * kMinute);
    const std::string first = Outcome(*pilot);

    pilot.reset();
    store.Close();
    ASSERT_TRUE(store.Open(secondData.Path().string()));
    store.SetInt(std::string(hexgame::FirstRunGuide::kStepKey), 2);  // as the first store
    hex::Random::Seed(kSeed);
    StartGame();
    PassTheOpening();
    Fly(3 * kMinute);
    EXPECT_EQ(Outcome(*pilot), first);
    EXPECT_EQ(errors, 0) << Errors();
}

TEST_F(AutopilotPlayTest, TakesTheFirstCardForFreeThenSaysNoThanksAndPlaysOn) {
    std::vector<const hexgame::RefCard*> taken;
    BusCounter<hexgame::msg::GetCard> cards([&taken](const hexgame::msg::GetCard& card) {
        taken.push_back(card.card);
        return true;
    });
    ASSERT_TRUE(FlyUntil(Open<hexgame::CardWindow>, 3 * kMinute));
    const hexgame::RefCard* first = hexgame::CardWindow::Instance()->cartViewStore.front()->card();
    ASSERT_NE(first, nullptr);

    ASSERT_TRUE(FlyUntil([] { return !Open<hexgame::CardWindow>(); }, 10 * 60));
    EXPECT_EQ(taken, std::vector<const hexgame::RefCard*>{first});
    ASSERT_TRUE(FlyUntil(InBattle, 5 * 60)) << "the battle resumes at the next touch";
    EXPECT_EQ(hexgame::SDKBundle::LocalProvider()->Showing(),
              hexgame::TolvGames::LocalAdProvider::AdKind::None);
    EXPECT_EQ(errors, 0) << Errors();
}

// The gold the autopilot finds in the shop, from the prices of the three items on sale.
struct Purse {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    std::int32_t (*gold)(const std::vector<std::int32_t>& prices);
    // One flag per item, in shelf order.
    std::vector<bool> sold;
};

// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const Purse& purse, std::ostream* out) {
    *out << purse.name;
}

// WithParamInterface is added on its own because the fixture already derives from testing::Test;
// TestWithParam would bring in a second one.
class AutopilotShopTest : public AutopilotPlayTest, public ::testing::WithParamInterface<Purse> {};

TEST_P(AutopilotShopTest, BuysWhatItCanAffordInShelfOrderThenLeavesForTheNextLevel) {
    ASSERT_TRUE(FlyUntil(Open<hexgame::StoreVictoryWindow>, 4 * kMinute));
    const auto& items = hexgame::StoreVictoryWindow::Instance()->itemProxyList;
    ASSERT_EQ(items.size(), 3u);
    std::vector<std::int32_t> prices;
    for (const auto& item : items)
        prices.push_back(item->refCard->Price);
    const std::int32_t gold = GetParam().gold(prices);
    hexgame::CurrencyMgr::Instance().SetGold(gold);
    hexgame::StoreVictoryWindow::Instance()->RefreshButtonMoney();
    BusCounter<hexgame::msg::GetCard> bought([](const hexgame::msg::GetCard&) { return true; });

    ASSERT_TRUE(FlyUntil([] { return !Open<hexgame::StoreVictoryWindow>(); }, 10 * 60));
    std::int32_t spent = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->HasSell->activeSelf(), GetParam().sold[i]) << "item " << i + 1;
        if (GetParam().sold[i]) spent += prices[i];
    }
    EXPECT_EQ(bought.count, std::count(GetParam().sold.begin(), GetParam().sold.end(), true));
    EXPECT_EQ(hexgame::CurrencyMgr::Instance().Gold(), gold - spent);
    ASSERT_TRUE(FlyUntil(InBattle, 10 * 60)) << "the next level was not started";
    EXPECT_EQ(BattleMgr::Instance().GameLVIndex, 1);
    EXPECT_EQ(errors, 0) << Errors();
}

std::int32_t Sum(const std::vector<std::int32_t>& prices) {
    return std::accumulate(prices.begin(), prices.end(), 0);
}

// With prices 10, 20 and 30 the purses hold 60, 59 and 9. After two purchases 59 leaves 29, one
// short of the last item, and 9 is one short of the cheapest.
INSTANTIATE_TEST_SUITE_P(
    Purses, AutopilotShopTest,
    ::testing::Values(Purse{"Everything", [](const auto& p) { return Sum(p); }, {true, true, true}},
                      // In shelf order the last item no longer fits.
                      Purse{"AllButTheLast", [](const auto& p) { return Sum(p) - 1; }, {true, true, false}},
                      Purse{"Nothing",
                            [](const auto& p) { return *std::min_element(p.begin(), p.end()) - 1; },
                            {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutopilotPlayTest, RevivesOnceARunAndRestartsAfterTheNextDefeat) {
    KillTheHead();
    ThroughTheDefeat();
    EXPECT_EQ(pilot->Summary().revives, 1);
    EXPECT_EQ(pilot->Summary().restarts, 0);
    // The revive gives back full hit points, not just enough to go on.
    EXPECT_EQ(PlayerMgr::Instance().HP, PlayerMgr::Instance().MaxHP());

    // A known amount that the restart must take away. The check below is "less than" because the
    // pilot may already have earned some gold again.
    hexgame::CurrencyMgr::Instance().SetGold(500);
    KillTheHead();
    ThroughTheDefeat();
    EXPECT_EQ(pilot->Summary().revives, 1);
    EXPECT_EQ(pilot->Summary().restarts, 1);
    EXPECT_EQ(BattleMgr::Instance().GameLVIndex, 0);
    EXPECT_LT(hexgame::CurrencyMgr::Instance().Gold(), 500) << "the restart began with no gold";

    KillTheHead();  // a new run: its defeat is revived again
    ThroughTheDefeat();
    const AutopilotSummary& run = pilot->Summary();
    EXPECT_EQ(run.revives, 2);
    EXPECT_EQ(run.restarts, 1);
    // Two revives and one restart account for the three deaths.
    EXPECT_EQ(run.deaths, 3);
    // The test sends the blows itself, so no projectile is there to name as the cause.
    EXPECT_EQ(run.deathCauses, (std::vector<std::string>{"unknown", "unknown", "unknown"}));
    EXPECT_EQ(errors, 0) << Errors();
}

TEST_F(AutopilotPlayTest, WithoutARewardedAdvertisementADefeatEndsInARestart) {
    // Set before the blow, so the reward is already missing when the defeat window opens. With it,
    // a first defeat ends in a revive.
    hexgame::SDKBundle::LocalProvider()->SetRewardedLoaded(false);
    KillTheHead();
    ThroughTheDefeat();
    EXPECT_EQ(pilot->Summary().revives, 0);
    EXPECT_EQ(pilot->Summary().restarts, 1);
    EXPECT_EQ(errors, 0) << Errors();
}

// Each strike is aimed where the head would be when it lands if it went straight on, which is
// where it hits a head that does (see the head-hit watch's test).
TEST_F(AutopilotPlayTest, SteersTheHeadOutOfTheBlastOfBombsFallingOnItsCourse) {
    ASSERT_TRUE(FlyUntil(InBattle, 5 * 60));
    BusCounter<hexgame::msg::BeAttack> headBombed([](const hexgame::msg::BeAttack& attack) {
        return attack.hit.Get() == PlayerMgr::Instance().SnakeHead() &&
               attack.damage == hexgame::Missile::kDamage;
    });
    hexgame::RandomLaunchMgr& strikes = hexgame::RandomLaunchMgr::Instance();
    constexpr int kStrikes = 8;
    for (int i = 0; i < kStrikes; ++i) {
        ASSERT_TRUE(FlyUntil([&strikes] { return strikes.Launchings.empty() && InBattle(); }, 10 * 60));
        strikes.LaunchTimer = 0.0f;  // no strike of its own meanwhile
        const hex::Transform& head = *PlayerMgr::Instance().SnakeHead();
        strikes.RandomLaunch(head.position() + head.forward() * (PlayerMgr::Instance().Speed() *
                                                                 hexgame::Missile::reactionTime()));
        ASSERT_TRUE(FlyUntil([&strikes] { return strikes.Launchings.empty(); }, 5 * 60));
    }
    EXPECT_EQ(headBombed.count, 0) << "of " << kStrikes << " strikes";
    EXPECT_EQ(errors, 0) << Errors();
}

}  // namespace
}  // namespace hexapp::autopilottest
