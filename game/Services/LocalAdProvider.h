#pragma once
// An advertising provider that behaves like a network's SDK without one: it "loads" an
// advertisement of each kind, shows it in the full-screen AdWindow and raises the provider events
// as a real SDK would.
//
// Rewarded: the close button appears when the countdown ends, at which moment the reward is
// earned; closing then raises the rewarded-closed event. Interstitial: closable at once; closing
// raises the interstitial-closed event. A shown advertisement is used up; the next of its kind is
// loaded again reloadSeconds (real time) after the shown one ended.
//
// Finish, Close and Fail stand for what a player or the network does, for tests and the
// scripted driver: watched to the end, closed early (no reward), failed to show.
#include <string>

#include "engine/core/Ref.h"
#include "game/Services/IAdProvider.h"
#include "game/Services/SDKSettings.h"

namespace hexgame::TolvGames {

class AdWindow;

class LocalAdProvider final : public IAdProvider {
  public:
    enum class AdKind { None, Rewarded, Interstitial };

    // Takes the countdown, the reload delay and the initial availability from the settings.
    explicit LocalAdProvider(const SDKSettings& settings);
    ~LocalAdProvider() override;
    LocalAdProvider(const LocalAdProvider&) = delete;
    LocalAdProvider& operator=(const LocalAdProvider&) = delete;

    // Nothing is ready before Init, as with a real SDK.
    void Init() override;
    bool IsRewardedReady() const override;
    bool IsInterstitialReady() const override;
    // A rewarded advertisement that cannot be shown (none loaded, another one showing, no
    // window) raises the failed-to-show event at once.
    void ShowRewarded() override;
    // An interstitial that cannot be shown is dropped with a log line (there is no event).
    void ShowInterstitial() override;

    // The advertisement showing was watched to the end: a rewarded one earns its reward if the
    // countdown had not already; then it closes.
    void Finish();
    // The advertisement showing is closed now: the closed event only, no reward if none was
    // earned yet.
    void Close();
    // The advertisement showing failed: it goes away; a rewarded one raises failed-to-show.
    void Fail();

    // Whether the network has advertisements of the kind: true loads one now, false drops the
    // loaded one and stops reloading until it is set again.
    void SetRewardedLoaded(bool loaded);
    void SetInterstitialLoaded(bool loaded);
    void SetCountdownSeconds(float seconds);
    void SetReloadSeconds(float seconds);

    AdKind Showing() const { return showing_; }
    bool RewardEarned() const { return rewardEarned_; }

  private:
    // One kind's availability: loaded now, or loading until a moment of unscaled time.
    struct Stock {
        bool fill = true;  // the network has advertisements of the kind to load
        bool loaded = false;
        double reloadAt = -1.0;  // < 0: no reload pending
        bool Ready(double now) const { return loaded || (fill && reloadAt >= 0.0 && now >= reloadAt); }
    };

    bool Present(AdKind kind);
    void OnCountdownDone();
    void EndShow(bool failed);
    void EarnReward();
    Stock& StockOf(AdKind kind) { return kind == AdKind::Rewarded ? rewarded_ : interstitial_; }
    void SetLoaded(Stock& stock, bool loaded);

    Stock rewarded_;
    Stock interstitial_;
    std::string rewardedUnit_;
    std::string interstitialUnit_;
    float countdownSeconds_;
    float reloadSeconds_;
    bool initialised_ = false;
    AdKind showing_ = AdKind::None;
    bool rewardEarned_ = false;
    hex::Ref<AdWindow> window_;
};

}  // namespace hexgame::TolvGames
