#pragma once
// What the game needs of a platform's advertising SDK: initialisation, whether a rewarded or an
// interstitial advertisement can be shown now, showing one, and six events: four about the
// advertisement's outcome, and two for when one starts and stops covering the screen (either
// kind; the game stands still in between, as a phone suspends it). A provider raises
// its events on the main thread, after the Show call that led to them (a failure to show may
// be raised inside ShowRewarded).
#include <functional>
#include <utility>

namespace hexgame::TolvGames {

class IAdProvider {
  public:
    // Events the provider raises; an unset one is not raised.
    struct Events {
        std::function<void()> interstitialClosed;
        std::function<void()> rewardedClosed;
        std::function<void()> rewardEarned;
        std::function<void()> rewardedFailedToShow;
        std::function<void()> fullScreenShown;
        std::function<void()> fullScreenHidden;
    };

    virtual ~IAdProvider() = default;

    // Replaces the subscribers of all six events.
    void Subscribe(Events events) { events_ = std::move(events); }

    virtual void Init() = 0;
    virtual bool IsRewardedReady() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowRewarded() = 0;
    virtual void ShowInterstitial() = 0;

  protected:
    IAdProvider() = default;
    IAdProvider(const IAdProvider&) = default;
    IAdProvider& operator=(const IAdProvider&) = default;

    void RaiseInterstitialClosed() const { Raise(events_.interstitialClosed); }
    void RaiseRewardedClosed() const { Raise(events_.rewardedClosed); }
    void RaiseRewardEarned() const { Raise(events_.rewardEarned); }
    void RaiseRewardedFailedToShow() const { Raise(events_.rewardedFailedToShow); }
    void RaiseFullScreenShown() const { Raise(events_.fullScreenShown); }
    void RaiseFullScreenHidden() const { Raise(events_.fullScreenHidden); }

  private:
    // A copy runs, so a subscriber may subscribe anew while it is being called.
    static void Raise(const std::function<void()>& event) {
        if (!event) return;
        const std::function<void()> call = event;
        call();
    }

    Events events_;
};

}  // namespace hexgame::TolvGames
