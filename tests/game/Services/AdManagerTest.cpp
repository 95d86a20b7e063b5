// The advertisement entry point over a fake provider: the interstitial interval, the reward's
// delayed action in real time, the throttled not-loaded events and the count milestones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "game/Services/AdManager.h"

namespace hexgame::servicestest {
namespace {

using TolvGames::AdManager;
using Events = std::vector<std::string>;

// Drives the shared AdManager by hand: a test asks for an advertisement, raises the provider's
// events itself and runs frames for the time in between.
class AdManagerTest : public ServicesFixture {
  protected:
    // Has to match the text given to the override in SetUp, since the waits in the tests are
    // computed from it.
    static constexpr float kInterval = 45.0f;

    void SetUp() override {
        ServicesFixture::SetUp();
        ASSERT_TRUE(SDKBundle::ApplyOverride("interstitialIntervalTime", "45"));
    }

    // Init as the start-up does, then the first frame.
    AdManager& Started() {
        // The manager is a single shared instance, so Init is run again for each test. Events are
        // cleared after the first frame, which keeps those of the start-up out of the lists the
        // tests compare.
        AdManager& ads = AdManager::Instance();
        ads.Init(provider, analytics);
        RunFrames(1);
        analytics.events.clear();
        return ads;
    }

    // One rewarded advertisement asked for and watched to the end.
    void WatchReward(AdManager& ads, std::string_view placement = "card") {
        // Returns before done has risen: the action is delayed, so the caller has to run more than
        // a tenth of a second afterwards.
        ads.ShowRewardAD(placement, [this] { ++done; });
        provider.RaiseRewardEarned();
    }

    hextest::FakeAdProvider provider;
    int done = 0;
    int failed = 0;
};

TEST_F(AdManagerTest, FirstInterstitialShowsAtOnceAndTheNextWaitsAFullIntervalOfGameTime) {
    AdManager& ads = Started();
    EXPECT_EQ(provider.inits, 1);

    ads.ShowInterstitialAD();
    EXPECT_EQ(provider.interstitialShown, 1);
    EXPECT_EQ(analytics.events, Events{"custom ad_Interstitial_Count_1"});

    ads.ShowInterstitialAD();
    EXPECT_EQ(provider.interstitialShown, 1) << "the interval has not passed";
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "interstitial skipped"));

    // Counted from the end of the advertisement, and only while the game runs.
    RunSeconds(30.0f);
    // Closing starts the interval, so the 30 seconds before it do not count, and neither do the
    // 100 seconds at time scale 0. That leaves 44.5 seconds, just short of 45. Counted from the
    // showing, it would be 74.5 and the next request would succeed.
    provider.RaiseInterstitialClosed();
    hex::Time::SetTimeScale(0.0f);
    RunSeconds(100.0f);
    hex::Time::SetTimeScale(1.0f);
    RunSeconds(kInterval - 0.5f);
    ads.ShowInterstitialAD();
    EXPECT_EQ(provider.interstitialShown, 1);

    // 44.5 + 1.0 = 45.5 seconds, past the interval.
    RunSeconds(1.0f);
    ads.ShowInterstitialAD();
    EXPECT_EQ(provider.interstitialShown, 2);
    EXPECT_EQ(ads.InterstitialAdCount(), 2);
    EXPECT_EQ(LocalSave::GetInt(AdManager::INTERSTITIAL_AD_COUNT, 0), 2);
}

TEST_F(AdManagerTest, InterstitialWithinTheIntervalAfterARewardIsSkipped) {
    AdManager& ads = Started();
    // An interstitial is due before the reward, so the skip below can only come from the reward
    // restarting the interval.
    ASSERT_TRUE(ads.isReadyInterTime);

    WatchReward(ads);
    RunSeconds(0.2f);
    ASSERT_EQ(done, 1);

    ads.ShowInterstitialAD();
    EXPECT_EQ(provider.interstitialShown, 0);
    RunSeconds(kInterval + 0.1f);
    ads.ShowInterstitialAD();
    EXPECT_EQ(provider.interstitialShown, 1);
}

TEST_F(AdManagerTest, InterstitialNotLoadedStaysDueAndReportsOncePerFiveSeconds) {
    AdManager& ads = Started();
    provider.interstitialReady = false;

    ads.ShowInterstitialAD();
    ads.ShowInterstitialAD();
    // Two requests give one event, and the failed attempts do not use up the interval: the manager
    // stays ready and shows the advertisement as soon as one is loaded.
    EXPECT_EQ(analytics.events, Events{"design ad_Total_Interstitial_Not_Load"});
    EXPECT_TRUE(ads.isReadyInterTime);

    provider.interstitialReady = true;
    ads.ShowInterstitialAD();
    EXPECT_EQ(provider.interstitialShown, 1);
    EXPECT_EQ(ads.InterstitialAdCount(), 1);
}

TEST_F(AdManagerTest, RewardButtonTwiceWithNothingLoadedReportsTheMissingAdOnce) {
    AdManager& ads = Started();
    provider.rewardedReady = false;

    ads.ShowRewardAD(
        "card", [this] { ++done; }, [this] { ++failed; });
    RunSeconds(1.0f);
    ads.ShowRewardAD(
        "card", [this] { ++done; }, [this] { ++failed; });
    // The second press, one second later, reports only the click; both not-loaded events are held
    // back.
    EXPECT_EQ(analytics.events, (Events{"design ad_card_Reward_BtnClick", "design ad_Total_Reward_Not_Load",
                                        "design ad_card_Reward_Not_Load", "design ad_card_Reward_BtnClick"}));

    // 1.0 + 4.5 = 5.5 seconds since the first report, past the five-second limit.
    RunSeconds(4.5f);
    analytics.events.clear();
    ads.ShowRewardAD("getMoney", [this] { ++done; });
    EXPECT_EQ(analytics.events,
              (Events{"design ad_getMoney_Reward_BtnClick", "design ad_Total_Reward_Not_Load",
                      "design ad_getMoney_Reward_Not_Load"}))
        << "five seconds after the first report the next one goes out";

    RunSeconds(1.0f);
    EXPECT_EQ(done + failed, 0) << "the caller hears nothing";
    EXPECT_EQ(provider.rewardedShown, 0);
}

TEST_F(AdManagerTest, RewardRunsTheDoneActionOnceATenthOfASecondAfterTheRewardEvent) {
    AdManager& ads = Started();
    ads.ShowRewardAD(
        "getMoney", [this] { ++done; }, [this] { ++failed; });
    EXPECT_EQ(analytics.events,
              (Events{"design ad_getMoney_Reward_BtnClick", "design ad_getMoney_Reward_Showed"}));
    EXPECT_EQ(provider.rewardedShown, 1);
    EXPECT_EQ(ads.AdName, "getMoney");

    analytics.events.clear();
    provider.RaiseRewardEarned();
    // The count, its event and the clearing of AdName happen at once with the reward event; only
    // the caller's action is delayed.
    EXPECT_EQ(analytics.events, (Events{"custom ad_Reward_Count_1", "design ad_getMoney_Reward_Done"}));
    EXPECT_EQ(ads.AdName, "");
    RunSeconds(0.05f);
    EXPECT_EQ(done, 0);
    // 0.05 + 0.1 = 0.15 seconds, past the tenth of a second.
    RunSeconds(0.1f);
    EXPECT_EQ(done, 1);

    provider.RaiseRewardedClosed();
    provider.RaiseRewardEarned();  // a stray second event grants nothing more to the caller
    RunSeconds(0.5f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 0);
    // The stray event still raises the stored count to 2, although the caller's action ran once.
    EXPECT_EQ(LocalSave::GetInt(AdManager::REWARD_AD_COUNT, 0), 2);
}

TEST_F(AdManagerTest, RewardEarnedWhilePausedRunsTheDoneActionATenthOfARealSecondLater) {
    AdManager& ads = Started();
    // At scale 0 game time stands still, so the action can only run if its delay is measured in
    // real time.
    hex::Time::SetTimeScale(0.0f);
    WatchReward(ads);
    RunSeconds(0.05f);
    EXPECT_EQ(done, 0);
    RunSeconds(0.1f);
    EXPECT_EQ(done, 1) << "the player at time scale 0 sees the reward at once";
    EXPECT_FALSE(ads.isReadyInterTime) << "the interval restarts after the reward";
}

TEST_F(AdManagerTest, TheRewardWaitsUntilTheAdvertisementHasLeftTheScreen) {
    AdManager& ads = Started();
    ads.ShowRewardAD("card", [this] { ++done; });
    // Raised before the reward, so the advertisement counts as on screen when the reward arrives.
    // A full second then passes without the action running.
    provider.RaiseFullScreenShown();
    EXPECT_TRUE(ads.AdOnScreen());
    provider.RaiseRewardEarned();
    RunSeconds(1.0f);
    EXPECT_EQ(done, 0);
    provider.RaiseFullScreenHidden();
    // Half the usual delay is enough here: the tenth of a second already ran out behind the
    // advertisement and does not start again when it hides.
    RunSeconds(0.05f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ads.AdOnScreen());
}

TEST_F(AdManagerTest, AnInterstitialAskedForByTheRewardsActionIsSkipped) {
    AdManager& ads = Started();
    ASSERT_TRUE(ads.isReadyInterTime);
    // The request is made from inside the delayed action, so the interval has to be restarted by
    // then, not after the action returns.
    ads.ShowRewardAD("card", [&ads] { ads.ShowInterstitialAD(); });
    provider.RaiseRewardEarned();
    RunSeconds(0.2f);
    EXPECT_EQ(provider.interstitialShown, 0);
}

TEST_F(AdManagerTest, FailureToShowRunsTheFailureActionOnce) {
    AdManager& ads = Started();
    ads.ShowRewardAD(
        "card", [this] { ++done; }, [this] { ++failed; });
    analytics.events.clear();

    provider.RaiseRewardedFailedToShow();
    // The second failure is reported again but finds no action left to run, hence two events and
    // failed at 1.
    provider.RaiseRewardedFailedToShow();
    RunSeconds(0.5f);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(analytics.events,
              (Events{"design ad_card_Reward_FailedShow", "design ad_card_Reward_FailedShow"}));
}

// Counts are read back at Init and reported when they reach a milestone.
TEST_F(AdManagerTest, CountMilestonesAreReportedOnceEach) {
    // stored is the count saved before the start, and expected holds the events after one more
    // advertisement: 4 becomes 5 and is reported, 5 becomes 6 and is not.
    struct Case {
        bool reward;
        int stored;
        Events expected;
    };
    const Case cases[] = {
        {true, 0, {"custom ad_Reward_Count_1"}},
        {true, 4, {"custom ad_Reward_Count_5"}},
        {true, 5, {}},
        {true, 19, {"custom ad_Reward_Count_20"}},
        {true, 20, {}},
        {false, 0, {"custom ad_Interstitial_Count_1"}},
        {false, 9, {"custom ad_Interstitial_Count_10"}},
        {false, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.reward ? "reward" : "interstitial") << " after " << c.stored);
        const std::string_view key = c.reward ? AdManager::REWARD_AD_COUNT : AdManager::INTERSTITIAL_AD_COUNT;
        // Written before Started, because Init is what reads the count back.
        LocalSave::SetInt(key, c.stored);
        AdManager& ads = Started();
        if (c.reward) {
            WatchReward(ads);
            RunSeconds(0.2f);  // granted, so nothing is left pending for the next case
        } else {
            // No 45 seconds pass between the cases, so this relies on Started making an
            // interstitial due again.
            ads.ShowInterstitialAD();
        }
        // The prefix keeps only the count events; the click, shown and done events begin with
        // design.
        EXPECT_EQ(analytics.Starting("custom "), c.expected);
        EXPECT_EQ(LocalSave::GetInt(key, 0), c.stored + 1);
    }
}

TEST_F(AdManagerTest, TwentyOneRewardsReportTheFiveMilestones) {
    AdManager& ads = Started();
    // One past the last milestone, so the 21st reward also shows that nothing is reported after
    // 20. The wait lets each action run before the next request.
    for (int i = 0; i < 21; ++i) {
        WatchReward(ads);
        RunSeconds(0.2f);
    }
    EXPECT_EQ(done, 21);
    EXPECT_EQ(analytics.Starting("custom "),
              (Events{"custom ad_Reward_Count_1", "custom ad_Reward_Count_5", "custom ad_Reward_Count_10",
                      "custom ad_Reward_Count_15", "custom ad_Reward_Count_20"}));
}

TEST_F(AdManagerTest, WithoutInitNothingIsShownAndNoActionRuns) {
    // Takes the instance directly instead of through Started, so no provider or analytics has been
    // handed over. The requests are dropped quietly, without an error in the log.
    AdManager& ads = AdManager::Instance();
    RunFrames(1);
    ads.ShowInterstitialAD();
    ads.ShowRewardAD(
        "card", [this] { ++done; }, [this] { ++failed; });
    RunSeconds(1.0f);
    EXPECT_EQ(done + failed, 0);
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
}

}  // namespace
}  // namespace hexgame::servicestest
