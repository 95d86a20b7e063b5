// The local ad provider on the shipped advertisement window: the countdown on unscaled time,
// the reward at its end, the close button, the test hooks, reloading, and the whole path from
// AdManager to the caller's actions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRoot.h"
#include "game/Services/AdManager.h"
#include "game/Services/AdWindow.h"
#include "game/Services/LocalAdProvider.h"
#include "game/UI/UIRootTwoD.h"
#include "game/UI/WindowMgr.h"

namespace hexgame::servicestest {
namespace {

using TolvGames::AdWindow;
using TolvGames::LocalAdProvider;
using Events = std::vector<std::string>;
using AdKind = LocalAdProvider::AdKind;

// Gives each test a fresh window manager, a UI root and an initialised provider with default
// settings. Tests steer the provider directly, let frames pass with RunSeconds and compare the
// recorded events in order.
class LocalAdProviderTest : public ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        WindowMgr::Instance() = WindowMgr();
        // Registered with the loop so that running a frame delivers queued pointer events.
        // TearDown removes it again before the member is destroyed.
        loop.AddSystem(events);
        uiRoot = hex::UiRoot::Create();
        root = uiRoot->AddComponent<UIRootTwoD>();
        provider = Made(SDKSettings{});
        log.Clear();
    }
    void TearDown() override {
        // The provider's callbacks write to heard, which is declared later and therefore destroyed
        // earlier. Resetting here ends the provider while the list still exists.
        provider.reset();
        loop.RemoveSystem(events);
        WindowMgr::Instance() = WindowMgr();
        ServicesFixture::TearDown();
    }

    // An initialised provider whose events are recorded in heard.
    std::unique_ptr<LocalAdProvider> Made(const SDKSettings& settings) {
        auto made = std::make_unique<LocalAdProvider>(settings);
        made->Subscribe({
            .interstitialClosed = [this] { heard.push_back("interstitial closed"); },
            .rewardedClosed = [this] { heard.push_back("rewarded closed"); },
            .rewardEarned = [this] { heard.push_back("reward earned"); },
            .rewardedFailedToShow = [this] { heard.push_back("rewarded failed"); },
        });
        // Init comes after Subscribe so that no event can be missed, and it is required: without
        // it nothing is ever ready to show.
        made->Init();
        return made;
    }

    // Needs an open window, as the instance is dereferenced directly; tests check WindowOpen()
    // first.
    static AdWindow& Window() { return *AdWindow::Instance(); }
    static bool WindowOpen() { return WindowMgr::Instance().IsOpen<AdWindow>(); }
    static std::string Countdown() { return Window().countdownText()->text(); }

    // A press and release at a point of the screen, delivered in the next frame.
    void Tap(glm::vec2 pixels) {
        events.PointerDown(1, pixels);
        events.PointerUp(1, pixels);
        RunFrames(1);
    }

    hex::Tweener tweener{loop};
    hex::UiEventSystem events;
    hex::GameObject* uiRoot = nullptr;
    UIRootTwoD* root = nullptr;
    std::unique_ptr<LocalAdProvider> provider;
    Events heard;
};

TEST_F(LocalAdProviderTest, RewardedCountsDownInRealTimeThenRewardsAndOffersTheCloseButton) {
    // A countdown on scaled time would stay at 5 for the whole test.
    hex::Time::SetTimeScale(0.0f);  // the battle pauses for the advertisement
    ASSERT_TRUE(provider->IsRewardedReady());
    provider->ShowRewarded();
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(Window().transform().parent(), root->systemCanvas());
    EXPECT_EQ(provider->Showing(), AdKind::Rewarded);
    EXPECT_FALSE(provider->IsRewardedReady()) << "used up while it shows";
    EXPECT_EQ(Countdown(), "5");
    EXPECT_FALSE(Window().closeButtonShown());

    RunSeconds(1.0f);
    EXPECT_EQ(Countdown(), "4");
    // Now at 4.9 seconds, 294 frames of the 300 that the five seconds take. The next 0.2 seconds
    // lead to frame 306, so the reward must fall between the two checks.
    RunSeconds(3.9f);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(Window().closeButtonShown());

    RunSeconds(0.2f);
    // Earning and closing are separate events: the countdown's end brings the first, while the
    // second waits for the button.
    EXPECT_EQ(heard, Events{"reward earned"});
    EXPECT_TRUE(Window().closeButtonShown());
    EXPECT_FALSE(Window().countdownText()->gameObject().activeSelf());

    // The button sits in the top right corner, above everything.
    Tap({1080.0f - 40.0f - 80.0f, 1920.0f - 60.0f - 80.0f});
    EXPECT_EQ(heard, (Events{"reward earned", "rewarded closed"}));
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(provider->Showing(), AdKind::None);
    EXPECT_TRUE(provider->IsRewardedReady()) << "reloaded at once without a reload delay";
}

TEST_F(LocalAdProviderTest, HooksEndARewardedAdvertisementEarly) {
    struct Case {
        const char* hook;
        void (LocalAdProvider::*call)();
        Events expected;
    };
    // Finish pays out and closes, Close before the end only closes, and Fail reports the failure
    // without a closing event.
    const Case cases[] = {
        {"Finish", &LocalAdProvider::Finish, {"reward earned", "rewarded closed"}},
        {"Close", &LocalAdProvider::Close, {"rewarded closed"}},
        {"Fail", &LocalAdProvider::Fail, {"rewarded failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        heard.clear();
        // Works in each round because the default settings reload at once. With nothing ready the
        // provider would report "rewarded failed" instead.
        provider->ShowRewarded();
        RunSeconds(2.0f);
        ((*provider).*c.call)();
        EXPECT_FALSE(WindowOpen());
        // Two seconds before the hook and six after it make 8, well past the five at which a
        // countdown still running would pay out.
        RunSeconds(6.0f);  // the countdown of the closed window earns nothing later
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(LocalAdProviderTest, InterstitialCanBeClosedAtOnceAndNeverRewards) {
    provider->ShowInterstitial();
    ASSERT_TRUE(WindowOpen());
    EXPECT_TRUE(Window().closeButtonShown());
    // Longer than a rewarded countdown, so a reward given by mistake would show up in heard.
    RunSeconds(6.0f);
    // Invokes the button's event directly, so no frame has to run before the result is checked.
    Window().closeButton()->onClick.Invoke();
    EXPECT_EQ(heard, Events{"interstitial closed"});
    EXPECT_FALSE(WindowOpen());
}

TEST_F(LocalAdProviderTest, AvailabilityFollowsInitTheNetworkAndTheReloadDelay) {
    SDKSettings settings;
    settings.interstitialLoaded = false;
    settings.adReloadSeconds = 3.0f;
    // Built without Made, which would call Init.
    LocalAdProvider uninitialised(settings);
    EXPECT_FALSE(uninitialised.IsRewardedReady()) << "nothing before Init";

    provider = Made(settings);
    EXPECT_TRUE(provider->IsRewardedReady());
    EXPECT_FALSE(provider->IsInterstitialReady());
    provider->ShowInterstitial();
    EXPECT_FALSE(WindowOpen()) << "nothing to show";

    // The interstitial is loaded from here on, so the next refusal can only come from the rewarded
    // advertisement on screen.
    provider->SetInterstitialLoaded(true);
    provider->ShowRewarded();
    EXPECT_FALSE(provider->IsInterstitialReady()) << "one advertisement at a time";
    provider->Finish();
    EXPECT_FALSE(provider->IsRewardedReady());
    // The delay of 3 seconds is 180 frames, counted from the end of the advertisement: 174 have
    // passed here, and 186 after the next 0.2 seconds.
    RunSeconds(2.9f);
    EXPECT_FALSE(provider->IsRewardedReady());
    RunSeconds(0.2f);
    EXPECT_TRUE(provider->IsRewardedReady());

    provider->SetRewardedLoaded(false);
    // More than three times the reload delay, so a reload that ignored the missing fill would have
    // finished.
    RunSeconds(10.0f);
    EXPECT_FALSE(provider->IsRewardedReady()) << "no fill, no reload";
    heard.clear();
    provider->ShowRewarded();
    // The failure is reported within the call itself; no frame has run since.
    EXPECT_EQ(heard, Events{"rewarded failed"});
}

// The bundle's start-up with the local provider: what the game's callers see.
TEST_F(LocalAdProviderTest, GameCallersGetTheirActionsThroughTheWholeBridge) {
    // The bundle creates its own provider from the shipped settings. The fixture's provider plays
    // no part here, and heard records nothing of this test.
    SDKBundle::Start();
    LocalAdProvider* local = SDKBundle::LocalProvider();
    ASSERT_NE(local, nullptr);
    TolvGames::AdManager& ads = TolvGames::AdManager::Instance();
    int done = 0;
    int failed = 0;

    ads.ShowRewardAD(
        "card", [&] { ++done; }, [&] { ++failed; });
    ASSERT_EQ(local->Showing(), AdKind::Rewarded);
    local->Fail();
    EXPECT_EQ(failed, 1);

    RunSeconds(3.0f);  // the shipped reload delay is two seconds
    hex::Time::SetTimeScale(0.0f);
    ads.ShowRewardAD(
        "card", [&] { ++done; }, [&] { ++failed; });
    ASSERT_EQ(local->Showing(), AdKind::Rewarded);
    // Half a second past the countdown, so the reward is earned while the window still waits to be
    // closed.
    RunSeconds(5.5f);
    EXPECT_EQ(done, 0) << "earned, but the advertisement is still on screen";
    local->Close();
    // Leaves 12 frames for the action to arrive after the close, since it need not come within
    // Close itself.
    RunSeconds(0.2f);
    EXPECT_EQ(done, 1) << "at time scale 0 too, the reward comes once the advertisement has gone";
    EXPECT_EQ(failed, 1);
    // Two advertisements were opened, but the failed one does not count.
    EXPECT_EQ(ads.RewardAdCount(), 1);
}

}  // namespace
}  // namespace hexgame::servicestest
