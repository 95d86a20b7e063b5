/*
 * Plays the part of an advertising network with a window, a countdown and one Stock per kind.
 * Present checks readiness, uses up the stock, opens the window and announces the full-screen
 * start. The window's callbacks, or Finish, Close and Fail, then lead to EndShow, which schedules
 * the reload and raises the closing events. showing_ ties this together: while it is not None,
 * neither kind is ready, and EndShow resets it before any closing event goes out.
 */
#include "game/Services/LocalAdProvider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "game/Services/AdWindow.h"
#include "game/UI/WindowMgr.h"

namespace hexgame::TolvGames {
namespace {

std::string_view KindName(LocalAdProvider::AdKind kind) {
    switch (kind) {
        case LocalAdProvider::AdKind::Rewarded:
            return "rewarded";
        case LocalAdProvider::AdKind::Interstitial:
            return "interstitial";
        case LocalAdProvider::AdKind::None:
            break;
    }
    return "no";
}

double Now() {
    // Unscaled, so a reload goes on while the game stands at time scale 0.
    return hex::Time::unscaledTimeAsDouble();
}

bool ValidSeconds(float seconds, std::string_view what) {
    // The finite check turns away NaN and infinity; 0 is accepted and means no wait.
    if (std::isfinite(seconds) && seconds >= 0.0f) return true;
    hex::Log::Error("LocalAdProvider: {} {} is not a number of seconds of at least 0; it stays as it was",
                    what, seconds);
    return false;
}

}  // namespace

LocalAdProvider::LocalAdProvider(const SDKSettings& settings)
    : rewardedUnit_(settings.rewardedAdUnitId),
      interstitialUnit_(settings.interstitialAdUnitId),
      countdownSeconds_(settings.adCountdownSeconds),
      reloadSeconds_(settings.adReloadSeconds) {
    // A kind set as loaded is ready as soon as Init has run. One set as not loaded has no reload
    // pending either, so it stays unavailable until its setter is called with true.
    SetLoaded(rewarded_, settings.rewardedLoaded);
    SetLoaded(interstitial_, settings.interstitialLoaded);
}

// The window outlives the provider: it must not call back into it, nor stay over the game.
LocalAdProvider::~LocalAdProvider() {
    if (AdWindow* window = window_.Get()) {
        // Detach comes first: closing a window that is still presented counts as the player
        // closing it, which would call back into this object during its destruction.
        window->Detach();
        WindowMgr::Instance().CloseWindow<AdWindow>();
    }
}

void LocalAdProvider::Init() {
    initialised_ = true;
    hex::Log::Info("LocalAdProvider: initialised (rewarded unit {}, interstitial unit {})", rewardedUnit_,
                   interstitialUnit_);
}

bool LocalAdProvider::IsRewardedReady() const {
    // An advertisement of either kind on screen blocks both, as there is one window to share.
    return initialised_ && showing_ == AdKind::None && rewarded_.Ready(Now());
}

bool LocalAdProvider::IsInterstitialReady() const {
    return initialised_ && showing_ == AdKind::None && interstitial_.Ready(Now());
}

void LocalAdProvider::ShowRewarded() {
    if (!Present(AdKind::Rewarded)) RaiseRewardedFailedToShow();
}

void LocalAdProvider::ShowInterstitial() {
    Present(AdKind::Interstitial);
}

bool LocalAdProvider::Present(AdKind kind) {
    const bool ready = kind == AdKind::Rewarded ? IsRewardedReady() : IsInterstitialReady();
    if (!ready) {
        hex::Log::Warning("LocalAdProvider: no {} advertisement can be shown now ({})", KindName(kind),
                          !initialised_              ? "not initialised"
                          : showing_ != AdKind::None ? "another one is showing"
                                                     : "none loaded");
        return false;
    }
    // The window is fetched before the stock is touched, so failing to get one leaves the
    // advertisement available for a later try.
    AdWindow* window = AdWindow::Instance();
    if (!window) {
        hex::Log::Error("LocalAdProvider: the advertisement window cannot be loaded; no {} advertisement",
                        KindName(kind));
        return false;
    }
    Stock& stock = StockOf(kind);
    stock.loaded = false;  // used up
    // Ready can also be true through an elapsed reloadAt while loaded is false. Clearing loaded
    // alone would then leave the advertisement just used still counting as ready.
    stock.reloadAt = -1.0;
    showing_ = kind;
    rewardEarned_ = false;
    window_ = window;
    // Both callbacks capture this, which is why EndShow and the destructor detach the window
    // before they let go of it. The second argument makes the close button available from the
    // start for an interstitial only.
    window->Present(
        countdownSeconds_, kind == AdKind::Interstitial, [this] { OnCountdownDone(); },
        [this] { EndShow(false); });
    WindowMgr::Instance().OpenWindow<AdWindow>();
    hex::Log::Info("LocalAdProvider: showing the {} advertisement", KindName(kind));
    RaiseFullScreenShown();
    return true;
}

void LocalAdProvider::OnCountdownDone() {
    // The countdown also runs for an interstitial, but its end means nothing there.
    if (showing_ == AdKind::Rewarded) EarnReward();
}

void LocalAdProvider::EarnReward() {
    // Allows one reward per advertisement: if the countdown has already earned it, a later Finish
    // only closes. The flag is set before the event, so a subscriber that calls Finish from inside
    // it does not earn a second one.
    if (rewardEarned_) return;
    rewardEarned_ = true;
    RaiseRewardEarned();
}

void LocalAdProvider::Finish() {
    if (showing_ == AdKind::None) {
        hex::Log::Warning("LocalAdProvider: Finish with no advertisement showing");
        return;
    }
    if (showing_ == AdKind::Rewarded) EarnReward();
    // The reward's subscribers may have ended the advertisement already.
    if (showing_ != AdKind::None) EndShow(false);
}

void LocalAdProvider::Close() {
    if (showing_ == AdKind::None) {
        hex::Log::Warning("LocalAdProvider: Close with no advertisement showing");
        return;
    }
    EndShow(false);
}

void LocalAdProvider::Fail() {
    if (showing_ == AdKind::None) {
        hex::Log::Warning("LocalAdProvider: Fail with no advertisement showing");
        return;
    }
    EndShow(true);
}

// The state is settled before the event goes out, so a subscriber may show the next one at once.
void LocalAdProvider::EndShow(bool failed) {
    // Kept in a local because showing_ is cleared next, while the stock and the events below still
    // depend on the kind.
    const AdKind kind = showing_;
    showing_ = AdKind::None;
    if (AdWindow* window = window_.Get()) {
        // Without this, the CloseWindow below would be reported as a close by the player and enter
        // EndShow a second time.
        window->Detach();
        WindowMgr::Instance().CloseWindow<AdWindow>();
    }
    window_ = nullptr;
    Stock& stock = StockOf(kind);
    // No reload is scheduled if the setter loaded a new one during the show, or if the network has
    // none of this kind. Otherwise an end at 100 s with a delay of 5 s makes the next one ready
    // from 105 s.
    if (!stock.loaded && stock.fill) stock.reloadAt = Now() + reloadSeconds_;
    hex::Log::Info("LocalAdProvider: the {} advertisement {}", KindName(kind),
                   failed ? "failed to show" : "closed");
    // Hidden goes out before the outcome, so AdManager has released its battle pause by the time a
    // failure action runs.
    RaiseFullScreenHidden();
    if (kind == AdKind::Rewarded) {
        // A rewarded advertisement ends with exactly one of these two events. A failed
        // interstitial raises nothing beyond hidden.
        failed ? RaiseRewardedFailedToShow() : RaiseRewardedClosed();
    } else if (!failed) {
        RaiseInterstitialClosed();
    }
}

void LocalAdProvider::SetRewardedLoaded(bool loaded) {
    SetLoaded(rewarded_, loaded);
}

void LocalAdProvider::SetInterstitialLoaded(bool loaded) {
    SetLoaded(interstitial_, loaded);
}

void LocalAdProvider::SetLoaded(Stock& stock, bool loaded) {
    // EndShow reads fill to decide on a reload, so false set during a show also prevents the next
    // load. Either value cancels a reload already pending, since true makes one available at once.
    stock.fill = loaded;
    stock.loaded = loaded;
    stock.reloadAt = -1.0;
}

void LocalAdProvider::SetCountdownSeconds(float seconds) {
    // Takes effect from the next advertisement; the one on screen was given its countdown in
    // Present.
    if (ValidSeconds(seconds, "countdown")) countdownSeconds_ = seconds;
}

void LocalAdProvider::SetReloadSeconds(float seconds) {
    // Read when an advertisement ends, so a reload already scheduled keeps its moment.
    if (ValidSeconds(seconds, "reload delay")) reloadSeconds_ = seconds;
}

}  // namespace hexgame::TolvGames
