/*
 * Checks how the settings manager reads, stores and repairs its four values, using a real
 * key-value store in a temporary folder. The fixture opens the store and binds it to LocalSave,
 * which has to happen before Init reads from it. Tests then change values through the manager and
 * look at the store directly, or damage the store first and look at what Init makes of it.
 */
#include "game/Meta/SettingsMgr.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/Framework/LocalSave.h"
#include "support/TestPaths.h"

namespace hexgame {
namespace {

class SettingsMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // If the store does not open, the assertion leaves SetUp before binding and the test body
        // is skipped.
        ASSERT_TRUE(store.Open(folder.Path()));
        LocalSave::Bind(store);
    }
    void TearDown() override { LocalSave::Unbind(); }

    // Declared before the store so that it is destroyed after it; the store is gone before its
    // folder is.
    hextest::TempDir folder;
    hex::KeyValueStore store;
    hex::LogCapture log;
    SettingsMgr settings;
};

TEST_F(SettingsMgrTest, AFreshStoreHasEverythingOnAtSixtyFrames) {
    settings.Init();
    EXPECT_TRUE(settings.OpenMusic());
    EXPECT_TRUE(settings.OpenSound());
    EXPECT_TRUE(settings.OpenVirate());
    EXPECT_EQ(settings.FrameRate(), 60);
    EXPECT_EQ(log.Count(hex::LogLevel::Warning), 0);
}

TEST_F(SettingsMgrTest, ChangesAreStoredAndReadBackByTheNextStart) {
    settings.Init();
    settings.SetOpenMusic(false);
    settings.SetOpenSound(false);
    settings.SetOpenVirate(false);
    settings.SetFrameRate(30);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store.GetInt("OpenMusic", -1), 0);
    EXPECT_EQ(store.GetInt("OpenSound", -1), 0);
    EXPECT_EQ(store.GetInt("OpenVirate", -1), 0);
    EXPECT_EQ(store.GetInt("FrameRate", -1), 30);

    // A second manager over the same store stands for the next start of the game.
    SettingsMgr next;
    next.Init();
    EXPECT_FALSE(next.OpenMusic());
    EXPECT_FALSE(next.OpenSound());
    EXPECT_FALSE(next.OpenVirate());
    EXPECT_EQ(next.FrameRate(), 30);
}

TEST_F(SettingsMgrTest, DamagedValuesReadAsTheDefaultsWithAWarningAndBadRatesAreRefused) {
    store.SetInt("OpenMusic", 7);
    store.SetString("OpenSound", "off");
    store.SetInt("FrameRate", 144);
    settings.Init();
    EXPECT_TRUE(settings.OpenMusic());
    EXPECT_TRUE(settings.OpenSound()) << "a value of another kind is a missing one";
    EXPECT_EQ(settings.FrameRate(), 60);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Warning, "\"OpenMusic\" = 7"));
    EXPECT_TRUE(log.Contains(hex::LogLevel::Warning, "\"FrameRate\" = 144"));

    settings.SetFrameRate(45);
    EXPECT_EQ(settings.FrameRate(), 60);
    // The damaged 144 is still there, so neither Init falling back to 60 nor the refused 45 wrote
    // to the store.
    EXPECT_EQ(store.GetInt("FrameRate", -1), 144) << "nothing stored";
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "45"));
}

}  // namespace
}  // namespace hexgame
