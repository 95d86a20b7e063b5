// The scene scale: a stored setting fixes it, "auto" follows how long frames run, with hysteresis.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderScale.h"
#include "engine/store/KeyValueStore.h"

namespace hex {
namespace {

constexpr float kAim = 1.0f / 60.0f;

// Frames of the given length for that many seconds.
void Frames(RenderScale& scale, float frameSeconds, float seconds) {
    for (float t = 0.0f; t < seconds; t += frameSeconds)
        scale.FrameTook(frameSeconds);
}

// Frames whose length goes with the scene's pixels: `full` seconds at the whole cap.
void PixelBoundFrames(RenderScale& scale, float full, float seconds) {
    for (float t = 0.0f; t < seconds;) {
        const float frame = full * scale.share() * scale.share();
        scale.FrameTook(frame);
        t += frame;
    }
}

TEST(RenderScaleTest, TheSettingIsAShareOfTheCapOrAuto) {
    struct Case {
        const char* text;
        bool automatic;
        float share;
        bool refused;
    };
    const Case cases[] = {
        {"auto", true, 1.0f, false}, {"", true, 1.0f, false},      {"0.75", false, 0.75f, false},
        {"1", false, 1.0f, false},   {"0.5", false, 0.5f, false},  {"0.4", true, 1.0f, true},
        {"1.5", true, 1.0f, true},   {"half", true, 1.0f, true},   {"0.7x", true, 1.0f, true},
        {"nan", true, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        const RenderScale::Setting setting = RenderScale::Parse(c.text);
        EXPECT_EQ(setting.automatic, c.automatic);
        if (!c.automatic) {
            EXPECT_FLOAT_EQ(setting.share, c.share);
        }
        EXPECT_EQ(log.Contains(LogLevel::Warning, "RenderScale"), c.refused);
    }
}

TEST(RenderScaleTest, TheStoreHoldsItAsANumberOrAsText) {
    KeyValueStore store;
    store.OpenInMemory();
    EXPECT_TRUE(RenderScale::Read(store).automatic);
    store.SetFloat(RenderScale::kSetting, 0.6f);
    EXPECT_FLOAT_EQ(RenderScale::Read(store).share, 0.6f);
    store.SetInt(RenderScale::kSetting, 1);
    EXPECT_FALSE(RenderScale::Read(store).automatic);
    store.SetString(RenderScale::kSetting, "0.8");
    EXPECT_FLOAT_EQ(RenderScale::Read(store).share, 0.8f);
    LogCapture log;
    store.SetInt(RenderScale::kSetting, 3);
    EXPECT_TRUE(RenderScale::Read(store).automatic);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RenderScale"));
}

TEST(RenderScaleTest, AFixedShareIgnoresHowLongFramesRun) {
    RenderScale scale(kAim);
    scale.SetCap(2.0f / 3.0f);
    scale.Use(RenderScale::Parse("0.75"));
    Frames(scale, 0.1f, 5.0f);
    EXPECT_FLOAT_EQ(scale.scale(), 0.5f);
}

TEST(RenderScaleTest, AutoStepsDownWhileFramesRunLongAndBackUpWhenTheyAreShort) {
    RenderScale scale(kAim);
    scale.SetCap(2.0f / 3.0f);
    EXPECT_FLOAT_EQ(scale.scale(), 2.0f / 3.0f);
    Frames(scale, 0.6f, 0.6f);  // a single long judgement
    EXPECT_FLOAT_EQ(scale.share(), RenderScale::kLevels[1]);
    // Each level shortens the frames: down to the one where they fit (0.6: 1.2 frames of the aim).
    PixelBoundFrames(scale, 1.2f / 0.36f * kAim, 10.0f);
    EXPECT_FLOAT_EQ(scale.share(), 0.6f);
    Frames(scale, kAim, 1.9f);
    EXPECT_FLOAT_EQ(scale.share(), 0.6f) << "a step up waits two seconds";
    Frames(scale, kAim, 20.0f);
    EXPECT_FLOAT_EQ(scale.share(), 1.0f);
}

TEST(RenderScaleTest, FramesFarTooLongForEveryLevelEndAtTheLowest) {
    RenderScale scale(kAim);
    PixelBoundFrames(scale, 10.0f * kAim, 10.0f);
    EXPECT_FLOAT_EQ(scale.share(), RenderScale::kLowestShare);
}

TEST(RenderScaleTest, FramesBetweenShortAndLongChangeNothing) {
    RenderScale scale(kAim);
    PixelBoundFrames(scale, 3.0f * kAim, 1.5f);
    const float share = scale.share();
    ASSERT_LT(share, 1.0f);
    Frames(scale, kAim * 1.18f, 30.0f);
    EXPECT_FLOAT_EQ(scale.share(), share);
}

// Frames that run as long at fewer pixels are not the scene's: the scale goes back and stays.
TEST(RenderScaleTest, AStepDownThatDoesNotShortenTheFramesIsTakenBack) {
    RenderScale scale(kAim);
    int lowered = 0;
    float lowest = 1.0f, fullSeconds = 0.0f;
    // Tried once, and once more after a while in case the frames have become the scene's.
    for (float t = 0.0f; t < RenderScale::kFloorSeconds * 1.5f; t += 0.1f) {
        const float before = scale.share();
        scale.FrameTook(0.1f);
        if (scale.share() < before) ++lowered;
        lowest = std::min(lowest, scale.share());
        if (scale.share() == 1.0f) fullSeconds += 0.1f;
    }
    EXPECT_EQ(lowered, 2);
    EXPECT_FLOAT_EQ(lowest, RenderScale::kLevels[1]);
    EXPECT_GT(fullSeconds, RenderScale::kFloorSeconds * 1.4f);
}

// A level too heavy for the machine is tried again later each time, not every two seconds.
TEST(RenderScaleTest, ALevelThatRunsLongAfterAStepUpWaitsLongerEachTime) {
    RenderScale scale(kAim);
    Frames(scale, 0.05f, 0.6f);
    ASSERT_FLOAT_EQ(scale.share(), RenderScale::kLevels[1]);
    int raises = 0;
    float secondsAtTop = 0.0f;
    // Frames run long at the top level and short below it.
    for (float t = 0.0f; t < 60.0f; t += kAim) {
        const bool top = scale.share() == 1.0f;
        scale.FrameTook(top ? 0.05f : kAim);
        if (top) secondsAtTop += kAim;
        if (!top && scale.share() == 1.0f) ++raises;
    }
    // Waits of 4, 8, 16 and 32 seconds after the first try fill the minute: five tries at most.
    EXPECT_GE(raises, 2);
    EXPECT_LE(raises, 5);
    EXPECT_LT(secondsAtTop, 5.0f);
}

}  // namespace
}  // namespace hex
