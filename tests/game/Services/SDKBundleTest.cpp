// The bundle's settings (shipped file, bad values, command-line overrides) and its level
// results.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/resource/Resources.h"
#include "game/Services/AdManager.h"
#include "game/Services/SDKSettings.h"

namespace hexgame::servicestest {
namespace {

// Adds nothing to the fixture; it only names the suite. Each test starts from a reset bundle, so
// the first call that needs the settings loads them from the shipped file.
class SDKBundleTest : public ServicesFixture {};

TEST_F(SDKBundleTest, ShippedSettingsLoadCleanly) {
    const SDKSettings& settings = SDKBundle::Settings();
    EXPECT_EQ(settings.interstitialIntervalTime, 45.0f);
    EXPECT_EQ(SDKBundle::GetInterIntervalTime(), 45.0f);
    EXPECT_EQ(settings.adCountdownSeconds, 5.0f);
    EXPECT_TRUE(settings.rewardedLoaded);
    EXPECT_TRUE(settings.interstitialLoaded);
    EXPECT_FALSE(settings.rewardedAdUnitId.empty());
    EXPECT_TRUE(settings.analyticsSecretKey.empty()) << "no secret is shipped";
    // Checked last, after the settings have been read, so a complaint raised while loading them
    // would be in the log.
    EXPECT_EQ(log.Count(hex::LogLevel::Error) + log.Count(hex::LogLevel::Warning), 0);
}

TEST_F(SDKBundleTest, BadValuesAreLoggedAndKeepTheirDefaults) {
    // Each of the first five values is bad in its own way: a negative time, text for a number, a
    // number beyond the range of a float (about 3.4e38), a number for a boolean and a number for a
    // string. The two good values after them must still be taken, and an unknown key earns a
    // warning, not an error.
    const SDKSettings settings = SDKSettings::FromJson(R"({
        "interstitialIntervalTime": -3,
        "adCountdownSeconds": "five",
        "adReloadSeconds": 1e60,
        "rewardedLoaded": 1,
        "analyticsSecretKey": 987654321,
        "rewardedAdUnitId": "unit-7",
        "interstitialLoaded": false,
        "bogus": 1})",
                                                       "test/Settings.json");
    SDKSettings expected;
    expected.rewardedAdUnitId = "unit-7";
    expected.interstitialLoaded = false;
    EXPECT_EQ(settings, expected);
    for (const char* key : {"interstitialIntervalTime", "adCountdownSeconds", "adReloadSeconds",
                            "rewardedLoaded", "analyticsSecretKey"})
        EXPECT_TRUE(log.Contains(hex::LogLevel::Error, std::string("test/Settings.json: ") + key)) << key;
    // One error for each bad value and no more, so the unknown key is not counted among them.
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 5);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Warning, "bogus"));
    for (const hex::LogCapture::Line& line : log.Lines())
        EXPECT_EQ(line.text.find("987654321"), std::string::npos) << "a bad secret is not echoed";

    // Empty text, an array, and an object that breaks off. The last holds a readable interval of 4
    // before the break, yet the result equals the defaults: a broken text is dropped whole, not
    // applied in part.
    for (const char* broken : {"", "[1, 2]", "{\"interstitialIntervalTime\": 4"}) {
        log.Clear();
        EXPECT_EQ(SDKSettings::FromJson(broken, "test/Settings.json"), SDKSettings{}) << broken;
        EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "not a JSON object")) << broken;
    }
}

TEST_F(SDKBundleTest, OverridesAreCheckedAndAppliedOverTheFile) {
    struct Case {
        const char* key;
        const char* value;
        bool accepted;
        // Left empty for a refused value, which must leave the settings as they were.
        std::function<void(SDKSettings&)> effect;
    };
    // The rows fix the accepted forms: blanks around a number are ignored, a decimal comma and
    // "nan" are refused although a lenient parser might take them, and booleans may be digits or
    // words in upper case.
    const Case cases[] = {
        {"interstitialIntervalTime", "30", true, [](SDKSettings& s) { s.interstitialIntervalTime = 30.0f; }},
        {"interstitialIntervalTime", "-1", false, {}},
        {"interstitialIntervalTime", "nan", false, {}},
        {"adReloadSeconds", " 1.5 ", true, [](SDKSettings& s) { s.adReloadSeconds = 1.5f; }},
        {"adCountdownSeconds", "3,5", false, {}},
        {"rewardedLoaded", "0", true, [](SDKSettings& s) { s.rewardedLoaded = false; }},
        {"interstitialLoaded", "FALSE", true, [](SDKSettings& s) { s.interstitialLoaded = false; }},
        {"rewardedLoaded", "maybe", false, {}},
        {"interstitialAdUnitId", "unit-9", true, [](SDKSettings& s) { s.interstitialAdUnitId = "unit-9"; }},
        {"noSuchSetting", "x", false, {}},
    };
    // A copy that gathers the effect of each accepted row. Comparing the whole struct after every
    // row shows that an override changes its own setting only and that earlier ones stay in force.
    SDKSettings expected = SDKBundle::Settings();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << "=" << c.value);
        log.Clear();
        EXPECT_EQ(SDKBundle::ApplyOverride(c.key, c.value), c.accepted);
        EXPECT_EQ(log.Count(hex::LogLevel::Error), c.accepted ? 0 : 1);
        if (c.effect) c.effect(expected);
        EXPECT_EQ(SDKBundle::Settings(), expected);
    }

    // Given before the settings load (from a folder without the file): defaults, then the override.
    hextest::TempDir empty;
    // The root changes before Reset, so the next load can find only the empty folder.
    hex::Resources::SetContentRoot(empty.Path());
    SDKBundle::Reset();
    ASSERT_TRUE(SDKBundle::ApplyOverride("interstitialIntervalTime", "30"));
    // Cleared between the override and the first read. The missing-file error found below
    // therefore comes from that read: the override was kept and the load left until the settings
    // were needed.
    log.Clear();
    SDKSettings reloaded;
    reloaded.interstitialIntervalTime = 30.0f;
    EXPECT_EQ(SDKBundle::Settings(), reloaded);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "SDKBundle/Settings"));
}

TEST_F(SDKBundleTest, LevelResultsAreProgressionEvents) {
    SDKBundle::GameSuccess("3", 0);
    SDKBundle::GameFailed("4", 7);
    // The recording service stands in for the real sink and keeps the events in the order of the
    // calls, with the level first and the number after it.
    EXPECT_EQ(analytics.events,
              (std::vector<std::string>{"progression complete 3 0", "progression fail 4 7"}));
}

TEST_F(SDKBundleTest, StartInitialisesTheAdManagerWithTheLocalProviderOnce) {
    // Has to come before Start, which hands the interval to the ad manager. The 20 found there
    // instead of the shipped 45 shows that overrides reach it.
    ASSERT_TRUE(SDKBundle::ApplyOverride("interstitialIntervalTime", "20"));
    SDKBundle::Start();
    TolvGames::LocalAdProvider* first = SDKBundle::LocalProvider();
    ASSERT_NE(first, nullptr);
    TolvGames::AdManager& ads = TolvGames::AdManager::Instance();
    EXPECT_EQ(ads.interIntervalTime(), 20.0f);
    // One frame, far less than the interval of 20 seconds, so the first interstitial does not wait
    // for the interval to pass.
    RunFrames(1);
    EXPECT_TRUE(ads.isReadyInterTime) << "the first interstitial is due at once";
    SDKBundle::Start();
    // The same pointer: a second Start keeps the running provider and does not build another over
    // it.
    EXPECT_EQ(SDKBundle::LocalProvider(), first);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "secret key not set"));
}

}  // namespace
}  // namespace hexgame::servicestest
