/*
 * Checks that log lines reach a LogCapture with their arguments filled in, and that a level
 * switched off formats nothing. An argument whose formatter bumps a counter makes each formatting
 * visible.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace hex {

struct Counted {
    int* formats;
};

}  // namespace hex

template <>
struct fmt::formatter<hex::Counted> : fmt::formatter<int> {
    auto format(const hex::Counted& c, fmt::format_context& ctx) const {
        // Counts before printing, so the text shows the formats so far: the first line reads "a
        // 1".
        ++*c.formats;
        return fmt::formatter<int>::format(*c.formats, ctx);
    }
};

namespace hex {

TEST(Log, CaptureSeesChannelsAndOffChannelsFormatNothing) {
    LogCapture capture;
    int formats = 0;
    Log::Info("a {}", Counted{&formats});
    Log::Error("b {0}", 7);
    Log::SetOn(LogLevel::Warning, false);
    Log::Warning("hidden {}", Counted{&formats});
    Log::SetOn(LogLevel::Warning, true);
    EXPECT_EQ(formats, 1);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "a 1");
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "b 7"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

}  // namespace hex
