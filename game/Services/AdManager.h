#pragma once
// The one entry point for advertisements: rewarded ones the player asks for, interstitials the
// game requests at natural breaks (shown only once their interval of game time has passed). It
// keeps the interval timer, counts the advertisements shown, reports the advertisement funnel to
// the analytics service and calls the game back. It talks to the platform only through an
// IAdProvider and an IAnalyticsService, given to Init.
//
// A component singleton that survives scene loads. Before Init it has no provider: every
// advertisement counts as not loaded and no event is sent.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "game/Framework/SingletonMonoBehavior.h"
#include "game/Services/WaitLogEvent.h"

namespace hexgame::TolvGames {

class IAdProvider;
class IAnalyticsService;

class AdManager final : public SingletonMonoBehavior<AdManager> {
    HEX_COMPONENT(AdManager)

  public:
    static constexpr std::string_view REWARD_AD_COUNT = "PLAYER_AD_COUNT";
    static constexpr std::string_view INTERSTITIAL_AD_COUNT = "PLAYER_INTERSTITIAL_AD_COUNT";
    // Real time between the reward event and the done action: the player is often at time
    // scale 0 (the card choice, a lifted finger) and must see the reward at once.
    static constexpr float delayRewardTime = 0.1f;
    // Counts reported to the social SDK when reached.
    static constexpr std::array<std::int32_t, 5> adCountList{1, 5, 10, 15, 20};

    AdManager() = default;
    // A copy starts fresh: no provider, no pending actions.
    AdManager(const AdManager& other) : SingletonMonoBehavior<AdManager>(other) {}

    // Game time counted towards the next interstitial.
    float curInterTime = 0.0f;
    // Placement of the rewarded advertisement showing; emptied when its reward is granted.
    std::string AdName;
    bool isReadyInterTime = false;
    std::function<void()> rewardDoneCallBack;
    std::function<void()> rewardFailedCallBack;
    WaitLogEvent interLogEvent{RequestType::Inter};
    WaitLogEvent rewardLogEvent{RequestType::Reward};

    // Keeps the object over scene loads, reads the counts, makes the first interstitial due at
    // once, subscribes to the provider's events and initialises the provider. Both must outlive
    // this component (or the next Init).
    void Init(IAdProvider& provider, IAnalyticsService& analytics);

    // Shows an interstitial if its interval has passed; otherwise the request is skipped.
    void ShowInterstitialAD();
    // Shows a rewarded advertisement for the placement; doneCallBack runs 0.1 s of real time
    // after it was watched to the end, and not before the advertisement has left the screen
    // (the reward lands in the game the player is back in); failedCallBack when it cannot be
    // shown. With nothing loaded neither runs.
    void ShowRewardAD(std::string_view _adName, std::function<void()> doneCallBack,
                      std::function<void()> failedCallBack = {});

    // The next interstitial waits a full interval from now.
    void ResetInterTime();
    // Reports the count to the social SDK when it is one of adCountList ("Reward", 5 gives
    // "ad_Reward_Count_5").
    void LogAdCount(std::string_view name, std::int32_t count);

    std::int32_t RewardAdCount() const { return m_rewardAdCount; }
    std::int32_t InterstitialAdCount() const { return m_intertitialAdCount; }
    // Each stores the count, reports a milestone and writes the count to the device's store.
    void SetRewardAdCount(std::int32_t value);
    void SetInterstitialAdCount(std::int32_t value);

    // A full-screen advertisement of either kind covers the game.
    bool AdOnScreen() const { return adOnScreen_; }

    // The interval read at Init, in seconds.
    float interIntervalTime() const { return interIntervalTime_; }

    void Update() override;

  private:
    void OnInterClose();
    void OnRVClose();
    void OnRVRewardUser();
    void OnRVFailedToShow();
    void OnFullScreenShown();
    void OnFullScreenHidden();
    void Subscribe(IAdProvider& provider);
    void Design(std::string_view eventName) const;
    static hex::Routine GrantReward(hex::Ref<AdManager> self);

    IAdProvider* provider_ = nullptr;
    IAnalyticsService* analytics_ = nullptr;
    float interIntervalTime_ = 0.0f;
    std::int32_t m_rewardAdCount = 0;
    std::int32_t m_intertitialAdCount = 0;
    bool adOnScreen_ = false;
};

}  // namespace hexgame::TolvGames
