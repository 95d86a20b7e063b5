#pragma once
// Stand-ins for the ad network and the analytics service. The provider's availability is set by
// the test; a rewarded advertisement is answered as the test says (watched to the end at once,
// closed early at once, or left on screen until the test answers). The analytics service keeps
// every event as one line: "design ad_card_Reward_BtnClick", "progression complete 3 0",
// "custom ad_Reward_Count_5".
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "game/Services/IAdProvider.h"
#include "game/Services/IAnalyticsService.h"

namespace hextest {

class FakeAdProvider final : public hexgame::TolvGames::IAdProvider {
  public:
    enum class Answer { Later, WatchToTheEnd, CloseEarly };

    bool rewardedReady = true;
    bool interstitialReady = true;
    Answer answer = Answer::Later;
    int inits = 0;
    int rewardedShown = 0;
    int interstitialShown = 0;

    void Init() override { ++inits; }
    bool IsRewardedReady() const override { return rewardedReady; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowRewarded() override {
        ++rewardedShown;
        if (answer == Answer::WatchToTheEnd) WatchToTheEnd();
        if (answer == Answer::CloseEarly) RaiseRewardedClosed();
    }
    void ShowInterstitial() override { ++interstitialShown; }

    // The player's answer to the rewarded advertisement on screen.
    void WatchToTheEnd() {
        RaiseRewardEarned();
        RaiseRewardedClosed();
    }
    void CloseEarly() { RaiseRewardedClosed(); }

    using IAdProvider::RaiseInterstitialClosed;
    using IAdProvider::RaiseRewardEarned;
    using IAdProvider::RaiseRewardedClosed;
    using IAdProvider::RaiseFullScreenHidden;
    using IAdProvider::RaiseFullScreenShown;
    using IAdProvider::RaiseRewardedFailedToShow;
};

class RecordingAnalytics final : public hexgame::TolvGames::IAnalyticsService {
  public:
    std::vector<std::string> events;

    void DesignEvent(std::string_view eventName) override {
        events.push_back(fmt::format("design {}", eventName));
    }
    void ProgressionEvent(hexgame::TolvGames::ProgressionStatus status, std::string_view level,
                          std::int32_t score) override {
        static constexpr std::string_view kNames[] = {"start", "complete", "fail"};
        events.push_back(fmt::format("progression {} {} {}", kNames[static_cast<int>(status)], level, score));
    }
    void CustomEvent(std::string_view eventName) override {
        events.push_back(fmt::format("custom {}", eventName));
    }

    // The events whose line starts with the prefix ("custom ").
    std::vector<std::string> Starting(std::string_view prefix) const {
        std::vector<std::string> found;
        std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                     [prefix](const std::string& e) { return e.starts_with(prefix); });
        return found;
    }
};

}  // namespace hextest
