#pragma once
// The advertising and analytics bundle: its settings (resource "SDKBundle/Settings", with
// command-line overrides on top), level results as progression events, and the start-up step
// that builds the ad provider and initialises the AdManager with it.
//
// Events go to the analytics file sink unless a test or tool puts another service in its place.
// The analytics secret key is never logged or written anywhere; the log says only whether it is
// set. Outside the settings file it is best given through the environment variable
// kSecretKeyVariable (command lines are visible to every user of the machine).
#include <cstdint>
#include <string_view>

#include "game/Services/SDKSettings.h"

namespace hexgame {

namespace TolvGames {
class AnalyticsFileSink;
class IAnalyticsService;
class LocalAdProvider;
}  // namespace TolvGames

class SDKBundle {
  public:
    static constexpr std::string_view kSettingsResource = "SDKBundle/Settings";
    static constexpr const char* kSecretKeyVariable = "HEXSNAKE_ANALYTICS_SECRET_KEY";

    // Progression "complete" for the level (its one-based number as text) with the score.
    static void GameSuccess(std::string_view level, std::int32_t score);
    // Progression "fail" for the level with the score.
    static void GameFailed(std::string_view level, std::int32_t score);

    // The minimum game time between two interstitials, in seconds.
    static float GetInterIntervalTime();

    // Loaded on first use: the resource, then the secret key from the environment, then the
    // overrides in the order they were given.
    static const SDKSettings& Settings();
    // One setting from the command line ("interstitialIntervalTime", "45"), kept for every later
    // load of the settings. False, logged, for an unknown key or a bad value (then ignored).
    static bool ApplyOverride(std::string_view key, std::string_view value);

    // The start-up step: builds the local ad provider from the settings (once) and initialises
    // AdManager with it and the analytics service. Called once the first scene is live.
    static void Start();

    // The service every event goes to: the file sink, or the one set here.
    static TolvGames::IAnalyticsService& Analytics();
    // Null puts the file sink back. The service must outlive its use.
    static void SetAnalytics(TolvGames::IAnalyticsService* service);
    // The file sink; the application gives it the data folder (SetDirectory).
    static TolvGames::AnalyticsFileSink& FileSink();
    // The provider Start built, for the scripted driver and tests; null before Start.
    static TolvGames::LocalAdProvider* LocalProvider();

    // Forgets the settings, the overrides, the provider and the analytics service set (tests).
    static void Reset();

  private:
    static void LogStart(const SDKSettings& settings);
};

}  // namespace hexgame
