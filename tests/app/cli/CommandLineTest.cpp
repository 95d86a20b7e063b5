#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "app/CommandLine.h"
#include "support/TestPaths.h"

namespace hexapp {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse(
        {"--headless", "--frames", "12", "--dt", "0.02", "--seed", "42", "--data-dir", "d", "--content", "c",
         "--ads", "off", "--sdk", "interstitialIntervalTime=30", "--sdk", "adCountdownSeconds=2"},
        o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 12);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.ads, false);
    const std::vector<std::pair<std::string, std::string>> sdk{{"interstitialIntervalTime", "30"},
                                                               {"adCountdownSeconds", "2"}};
    EXPECT_EQ(o.sdkSettings, sdk);

    Options driven;
    ASSERT_TRUE(CommandLine::Parse({"--script", "-", "--record", "rec.jsonl"}, driven, error)) << error;
    EXPECT_EQ(driven.script, "-");
    EXPECT_EQ(driven.record, "rec.jsonl");
    Options bot;
    ASSERT_TRUE(CommandLine::Parse({"--autopilot", "--headless"}, bot, error)) << error;
    EXPECT_TRUE(bot.autopilot);
}

TEST(CommandLine, RejectsWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const Case cases[] = {
        {{"--fast"}, "unknown option"},
        {{"--frames"}, "needs"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "nan"}, "--dt"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--dt", "2"}, "--dt"},
        {{"--ads", "maybe"}, "--ads"},
        {{"--sdk", "bogus=1"}, "--sdk"},
        {{"--sdk", "adCountdownSeconds"}, "--sdk"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

int RunGame(const std::string& args) {
    const std::string command =
        (hextest::BinaryDir() / "app" / "hexsnake").string() + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, TheGameExitsWithUsageOnBadOptionsAndRunsHeadless) {
    hextest::TempDir data;
    EXPECT_EQ(RunGame("--bogus"), 2);
    EXPECT_EQ(
        RunGame("--headless --frames 1 --sdk adCountdownSeconds=soon --data-dir " + data.Path().string()), 2)
        << "a value that does not fit";
    const std::string content = " --content " + (hextest::SourceDir() / "content").string();
    EXPECT_EQ(RunGame("--headless --frames 30 --seed 7 --data-dir " + data.Path().string() + content), 0);
    EXPECT_EQ(RunGame("--headless --frames 1 --content " + data.Path().string()), 1)
        << "no first scene there";
}

}  // namespace
}  // namespace hexapp
