/*
 * Gates, shows and accounts for advertisements, with the provider's events driving everything that
 * happens after a Show call. ShowRewardAD stores the placement and both actions, then the
 * provider's events either start GrantReward or run the failure action. Interstitials depend on a
 * flag and timer that Update advances and that showing, closing or a granted reward resets. Init
 * must come first, since it supplies the provider, the analytics service, the stored counts and
 * the interval. Event handlers and the reward routine hold the manager through a Ref, so either
 * may outlive it.
 */
#include "game/Services/AdManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/loop/Time.h"
#include "game/Battle/AdBattlePause.h"
#include "game/Battle/CounterMath.h"
#include "game/Framework/CoDelegator.h"
#include "game/Framework/LocalSave.h"
#include "game/Services/IAdProvider.h"
#include "game/Services/IAnalyticsService.h"
#include "game/Services/SDKBundle.h"

namespace hexgame::TolvGames {
namespace {

// A count read back from the store; a negative one cannot have been counted and restarts at 0.
std::int32_t ReadStoredCount(std::string_view key) {
    const std::int32_t stored = LocalSave::GetInt(key, 0);
    if (stored >= 0) return stored;
    hex::Log::Error("AdManager: stored \"{}\" is {}, below zero; using 0", key, stored);
    return 0;
}

// A provider event bound to whichever AdManager is still alive when it arrives.
template <void (AdManager::*Handler)()>
std::function<void()> Bound(hex::Ref<AdManager> self) {
    // The Ref is captured by value and asked again on each event, so a provider that outlives the
    // manager raises into nothing instead of a dead object.
    return [self] {
        if (AdManager* manager = self.Get()) (manager->*Handler)();
    };
}

}  // namespace

void AdManager::Init(IAdProvider& provider, IAnalyticsService& analytics) {
    gameObject().scene().DontDestroyOnLoad(&gameObject());
    m_rewardAdCount = ReadStoredCount(REWARD_AD_COUNT);
    m_intertitialAdCount = ReadStoredCount(INTERSTITIAL_AD_COUNT);
    interIntervalTime_ = SDKBundle::GetInterIntervalTime();
    // The timer starts full instead of the flag being set here: with an interval of 30 s the next
    // Update finds at least 30 and sets isReadyInterTime. While the flag is still false, a request
    // made before that Update is skipped.
    curInterTime = interIntervalTime_;
    provider_ = &provider;
    analytics_ = &analytics;
    // Subscribed before the provider is initialised, and after both pointers are set, so an event
    // raised during its Init already finds a working manager.
    Subscribe(provider);
    provider.Init();
}

void AdManager::Subscribe(IAdProvider& provider) {
    const hex::Ref<AdManager> self(this);
    provider.Subscribe({
        .interstitialClosed = Bound<&AdManager::OnInterClose>(self),
        .rewardedClosed = Bound<&AdManager::OnRVClose>(self),
        .rewardEarned = Bound<&AdManager::OnRVRewardUser>(self),
        .rewardedFailedToShow = Bound<&AdManager::OnRVFailedToShow>(self),
        .fullScreenShown = Bound<&AdManager::OnFullScreenShown>(self),
        .fullScreenHidden = Bound<&AdManager::OnFullScreenHidden>(self),
    });
}

void AdManager::Update() {
    // Both log throttles advance before the early return, so they keep running while an
    // interstitial is due and the interval timer rests.
    interLogEvent.Update();
    rewardLogEvent.Update();
    if (isReadyInterTime) return;
    curInterTime += hex::Time::deltaTime();
    if (curInterTime >= interIntervalTime_) {
        isReadyInterTime = true;
        curInterTime = 0.0f;
    }
}

void AdManager::ShowRewardAD(std::string_view _adName, std::function<void()> doneCallBack,
                             std::function<void()> failedCallBack) {
    // Reported before the readiness check, so clicks that find nothing loaded are in the funnel
    // too. Placement "card" gives "ad_card_Reward_BtnClick".
    Design(fmt::format("ad_{}_Reward_BtnClick", _adName));
    if (provider_ && provider_->IsRewardedReady()) {
        // Everything the event handlers read is stored before ShowRewarded, because a failure to
        // show may be raised inside that call and needs the placement name and the failure action.
        AdName = std::string(_adName);
        rewardDoneCallBack = std::move(doneCallBack);
        rewardFailedCallBack = std::move(failedCallBack);
        Design(fmt::format("ad_{}_Reward_Showed", _adName));
        provider_->ShowRewarded();
        return;
    }
    // With nothing ready the two new actions are dropped and those stored earlier stay untouched.
    // The throttle covers both not-loaded events together, while the click above is reported every
    // time.
    if (!rewardLogEvent.IsReadyLogEvent()) return;
    rewardLogEvent.AddDelayTime();
    Design("ad_Total_Reward_Not_Load");
    Design(fmt::format("ad_{}_Reward_Not_Load", _adName));
}

void AdManager::ShowInterstitialAD() {
    if (!isReadyInterTime) {
        hex::Log::Info("AdManager: interstitial skipped; {:.1f} s of its {:.1f} s interval have passed",
                       curInterTime, interIntervalTime_);
        return;
    }
    if (provider_ && provider_->IsInterstitialReady()) {
        provider_->ShowInterstitial();
        SetInterstitialAdCount(SaturatingAdd(m_intertitialAdCount, 1));
        // The flag falls as soon as one is shown, so a second request is skipped even before the
        // close event arrives.
        isReadyInterTime = false;
        curInterTime = 0.0f;
        return;
    }
    // Still due: the next request tries again.
    if (!interLogEvent.IsReadyLogEvent()) return;
    interLogEvent.AddDelayTime();
    Design("ad_Total_Interstitial_Not_Load");
}

void AdManager::OnRVRewardUser() {
    SetRewardAdCount(SaturatingAdd(m_rewardAdCount, 1));
    // The event name needs the placement, so AdName is cleared only after it is built.
    Design(fmt::format("ad_{}_Reward_Done", AdName));
    AdName.clear();
    // GrantReward is static and gets a Ref, not this, because the manager may be destroyed while
    // the routine waits.
    CoDelegator::StartCoroutine(GrantReward(hex::Ref<AdManager>(this)), "AdManager.GrantReward");
}

// Real time: a reward earned while the game stands at time scale 0 still arrives at once.
hex::Routine AdManager::GrantReward(hex::Ref<AdManager> self) {
    co_await hex::WaitRealSeconds{delayRewardTime};
    // The reward event can come while the advertisement still covers the screen: the local
    // provider raises it when the countdown ends, before the window closes. The Ref is asked again
    // on every pass, since the manager can go away between frames.
    while (self.Get() && self.Get()->adOnScreen_)
        co_await hex::NextFrame{};
    AdManager* manager = self.Get();
    if (!manager) co_return;
    // Before the action: an interstitial the action asks for (leaving the card choice) must not
    // follow the rewarded advertisement straight away.
    manager->ResetInterTime();
    // Taken out first: the action may ask for the next advertisement, which stores new actions.
    if (std::function<void()> done = std::exchange(manager->rewardDoneCallBack, nullptr)) done();
}

void AdManager::OnRVFailedToShow() {
    Design(fmt::format("ad_{}_Reward_FailedShow", AdName));
    // The action is moved out of the member before it runs, so it may call ShowRewardAD again
    // without its newly stored failure action being lost.
    if (std::function<void()> failed = std::exchange(rewardFailedCallBack, nullptr)) failed();
}

// Nothing to do here: the reward travels through OnRVRewardUser and the return to the game through
// OnFullScreenHidden. After an early close the stored actions stay unrun until the next
// ShowRewardAD replaces them.
void AdManager::OnRVClose() {}

void AdManager::OnFullScreenShown() {
    // Besides AdOnScreen, GrantReward polls this flag, so the done action stays held back until
    // the hidden event clears it.
    adOnScreen_ = true;
    AdBattlePause::Instance().Hold();
}

void AdManager::OnFullScreenHidden() {
    adOnScreen_ = false;
    AdBattlePause::Instance().Release();
}

void AdManager::OnInterClose() {
    // Restarts the interval that began at the show, so it is measured from the close and game time
    // counted in between is discarded.
    curInterTime = 0.0f;
    isReadyInterTime = false;
}

void AdManager::ResetInterTime() {
    isReadyInterTime = false;
    curInterTime = 0.0f;
}

void AdManager::SetRewardAdCount(std::int32_t value) {
    m_rewardAdCount = value;
    LogAdCount("Reward", value);
    LocalSave::SetInt(REWARD_AD_COUNT, value);
}

void AdManager::SetInterstitialAdCount(std::int32_t value) {
    m_intertitialAdCount = value;
    LogAdCount("Interstitial", value);
    LocalSave::SetInt(INTERSTITIAL_AD_COUNT, value);
}

void AdManager::LogAdCount(std::string_view name, std::int32_t count) {
    // Only an exact match is reported: counting 4, 5, 6 reports 5, but setting 4 and then 6
    // reports nothing. Setting the same milestone twice reports it twice.
    if (std::find(adCountList.begin(), adCountList.end(), count) == adCountList.end()) return;
    if (analytics_) analytics_->CustomEvent(fmt::format("ad_{}_Count_{}", name, count));
}

void AdManager::Design(std::string_view eventName) const {
    if (analytics_) analytics_->DesignEvent(eventName);
}

}  // namespace hexgame::TolvGames
