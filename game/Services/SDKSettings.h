#pragma once
// The settings of the advertising and analytics bundle, from the resource "SDKBundle/Settings"
// (a JSON object) and, on top, from the command line. A missing or bad value is logged and
// keeps its default, so a broken settings file never stops the game.
//
// analyticsSecretKey is a secret: no message ever carries its value, only whether it is set.
#include <string>
#include <string_view>

namespace hexgame {

struct SDKSettings {
    // Minimum game time between two interstitials, in seconds.
    float interstitialIntervalTime = 45.0f;
    std::string rewardedAdUnitId = "local-rewarded";
    std::string interstitialAdUnitId = "local-interstitial";
    std::string analyticsGameKey = "local-game-key";
    std::string analyticsSecretKey;
    // Whether the local provider has an advertisement of each kind at start.
    bool rewardedLoaded = true;
    bool interstitialLoaded = true;
    // How long the local provider's advertisement plays before a reward (real seconds).
    float adCountdownSeconds = 5.0f;
    // How long the local provider takes to load the next advertisement after one was shown
    // (real seconds; 0 = at once).
    float adReloadSeconds = 0.0f;

    // The settings a document holds over the defaults; source names it in messages.
    static SDKSettings FromJson(std::string_view text, std::string_view source);
    // One value given as text ("45", "true", "local-rewarded"). False, logged, for an unknown
    // key or a value that does not fit; the setting then stays as it was.
    bool Set(std::string_view key, std::string_view value);
    // Whether the key names a setting.
    static bool IsKey(std::string_view key);

    bool operator==(const SDKSettings&) const = default;
};

}  // namespace hexgame
