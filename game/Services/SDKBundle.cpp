/*
 * Keeps one process-wide state behind static functions and hands its parts to the rest of the
 * game. Settings are loaded on the first call that needs them and then cached; Start builds the ad
 * provider from them and passes it to the AdManager together with the current analytics service.
 * Level results ask Analytics() anew for each event, while the AdManager is handed the service
 * that is current when Start runs, so a replacement belongs before that call.
 */
#include "game/Services/SDKBundle.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "game/Services/AdManager.h"
#include "game/Services/AnalyticsFileSink.h"
#include "game/Services/LocalAdProvider.h"

namespace hexgame {
namespace {

// The settings file has an extension of its own, so the text loader takes the path as it is.
constexpr std::string_view kSettingsFile = "SDKBundle/Settings.json";

struct BundleState {
    std::optional<SDKSettings> settings;
    std::vector<std::pair<std::string, std::string>> overrides;
    std::unique_ptr<TolvGames::LocalAdProvider> provider;
    TolvGames::AnalyticsFileSink fileSink;
    TolvGames::IAnalyticsService* analytics = nullptr;
};

// Never destroyed: the AdManager and the advertisement window may hold on to its parts until
// the very end of the process.
BundleState& State() {
    static BundleState* state = new BundleState();
    return *state;
}

SDKSettings LoadSettings() {
    const std::optional<std::string> text = hex::Resources::LoadText(kSettingsFile);
    SDKSettings settings;
    if (text) {
        settings = SDKSettings::FromJson(*text, kSettingsFile);
    } else {
        hex::Log::Error("SDKBundle: no settings resource {}; using the defaults",
                        SDKBundle::kSettingsResource);
    }
    // An empty variable counts as not set, so it cannot wipe a key that the settings file gave.
    if (const char* secret = std::getenv(SDKBundle::kSecretKeyVariable); secret && *secret) {
        settings.analyticsSecretKey = secret;
    }
    // Replayed in the order given, so the last value for a key wins: 30 followed by 45 leaves 45.
    // Running after the environment step, an override of the secret key also beats the variable.
    for (const auto& [key, value] : State().overrides)
        settings.Set(key, value);
    return settings;
}

}  // namespace

void SDKBundle::GameSuccess(std::string_view level, std::int32_t score) {
    Analytics().ProgressionEvent(TolvGames::ProgressionStatus::Complete, level, score);
}

void SDKBundle::GameFailed(std::string_view level, std::int32_t score) {
    Analytics().ProgressionEvent(TolvGames::ProgressionStatus::Fail, level, score);
}

float SDKBundle::GetInterIntervalTime() {
    return Settings().interstitialIntervalTime;
}

const SDKSettings& SDKBundle::Settings() {
    BundleState& state = State();
    if (!state.settings) state.settings = LoadSettings();
    return *state.settings;
}

bool SDKBundle::ApplyOverride(std::string_view key, std::string_view value) {
    // Checked on a scratch copy, so a refused value is never stored.
    SDKSettings probe;
    if (!probe.Set(key, value)) return false;
    BundleState& state = State();
    // Stored as owned strings, because the views may point at text that does not outlive the call.
    state.overrides.emplace_back(key, value);
    // Settings already loaded are changed in place, so references handed out by Settings() see the
    // new value. Before the first load there is nothing to change, and LoadSettings picks the
    // entry up from the list.
    if (state.settings) state.settings->Set(key, value);
    return true;
}

void SDKBundle::Start() {
    const SDKSettings& settings = Settings();
    BundleState& state = State();
    // A second Start keeps the first provider, so a pointer from LocalProvider() stays good; only
    // the Init call below is repeated.
    if (!state.provider) state.provider = std::make_unique<TolvGames::LocalAdProvider>(settings);
    LogStart(settings);
    TolvGames::AdManager::Instance().Init(*state.provider, Analytics());
}

void SDKBundle::LogStart(const SDKSettings& settings) {
    hex::Log::Info(
        "SDKBundle: local ad provider (rewarded {}, interstitial {}), interstitial interval {} s; analytics "
        "game "
        "key {}, secret key {}",
        settings.rewardedAdUnitId, settings.interstitialAdUnitId, settings.interstitialIntervalTime,
        settings.analyticsGameKey, settings.analyticsSecretKey.empty() ? "not set" : "set");
}

TolvGames::IAnalyticsService& SDKBundle::Analytics() {
    BundleState& state = State();
    if (state.analytics) return *state.analytics;
    return state.fileSink;
}

void SDKBundle::SetAnalytics(TolvGames::IAnalyticsService* service) {
    State().analytics = service;
}

TolvGames::AnalyticsFileSink& SDKBundle::FileSink() {
    return State().fileSink;
}

TolvGames::LocalAdProvider* SDKBundle::LocalProvider() {
    return State().provider.get();
}

// Ends the life of the settings and the provider, so references from Settings() and pointers from
// LocalProvider() must not be used afterwards. The file sink object stays and only has its
// directory emptied; the next Settings() call loads afresh.
void SDKBundle::Reset() {
    BundleState& state = State();
    state.settings.reset();
    state.overrides.clear();
    state.provider.reset();
    state.analytics = nullptr;
    state.fileSink.SetDirectory({});
}

}  // namespace hexgame
