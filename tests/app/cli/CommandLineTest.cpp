/*
 * Checks the game's command line at two levels. The parse tests hand argument lists straight to
 * CommandLine::Parse and look at the Options it fills, at the error text it leaves on a refusal,
 * and at what the Options conclude about the window and the info log. The later tests start the
 * built program through a shell and judge it from outside, by its exit status, its printed output
 * and the PNG it writes. They therefore need the binary in the build tree and the content folder
 * in the source tree.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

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
    // Each --sdk adds one pair, split at the equals sign and kept in the order given. The value is
    // still text at this stage.
    const std::vector<std::pair<std::string, std::string>> sdk{{"interstitialIntervalTime", "30"},
                                                               {"adCountdownSeconds", "2"}};
    EXPECT_EQ(o.sdkSettings, sdk);

    Options driven;
    ASSERT_TRUE(CommandLine::Parse({"--script", "-", "--record", "rec.jsonl"}, driven, error)) << error;
    EXPECT_EQ(driven.script, "-");
    EXPECT_EQ(driven.record, "rec.jsonl");
    Options bot;
    // The word after --autopilot is an option here, so it is not taken for a style and the style
    // stays Careful.
    ASSERT_TRUE(CommandLine::Parse({"--autopilot", "--headless"}, bot, error)) << error;
    EXPECT_TRUE(bot.autopilot);
    EXPECT_EQ(bot.autopilotStyle, AutopilotStyle::Careful);
    Options newcomer;
    ASSERT_TRUE(CommandLine::Parse({"--autopilot", "newcomer", "--play-log", "p.jsonl"}, newcomer, error)) << error;
    EXPECT_EQ(newcomer.autopilotStyle, AutopilotStyle::Newcomer);
    EXPECT_EQ(newcomer.playLog, "p.jsonl");
}

// The window stays quiet unless asked; headless and scripted runs keep their info lines.
TEST(CommandLine, TheInfoChannelIsOffInTheWindowAndForTheBotUnlessAsked) {
    struct Case {
        std::vector<std::string> args;
        bool info;
    };
    // An explicit --log outranks the mode both ways: --headless logs info by itself but not with
    // "warning", and --autopilot is quiet by itself but logs with "info".
    const Case cases[] = {
        {{}, false},
        {{"--log", "info"}, true},
        {{"--headless"}, true},
        {{"--script", "-"}, true},
        {{"--headless", "--log", "warning"}, false},
        {{"--autopilot", "--frames", "10"}, false},
        {{"--autopilot", "--log", "info"}, true},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        ASSERT_TRUE(CommandLine::Parse(c.args, o, error)) << error;
        EXPECT_EQ(o.LogsInfo(), c.info) << ::testing::PrintToString(c.args);
    }
}

TEST(CommandLine, RejectsWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        // A piece of text the error must contain, not the whole message, so the rest of the
        // wording is free to change.
        const char* reason;
    };
    // The sizes go through the ways a WxH value can fail: a zero side, a missing half, a side too
    // large, a negative side and a third number.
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
        {{"--size", "0x960"}, "--size"},
        {{"--size", "540"}, "--size"},
        {{"--size", "540x"}, "--size"},
        {{"--size", "9000x100"}, "--size"},
        {{"--size", "540x-960"}, "--size"},
        {{"--size", "540x960x2"}, "--size"},
        {{"--fps", "45"}, "--fps takes 30 or 60"},
        {{"--fps"}, "--fps needs"},
        {{"--screenshot", ""}, "--screenshot needs a file"},
        {{"--screenshot"}, "needs"},
        {{"--play-log", "p.jsonl"}, "--play-log is the autopilot's"},
        {{"--autopilot", "reckless"}, "unknown option \"reckless\""},
        {{"--log", "debug"}, "--log takes info or warning"},
        {{"--log"}, "--log needs"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(CommandLine, ReadsTheScreenOptions) {
    Options o;
    std::string error;
    // These are edge values: 8192 is accepted as a width where 9000 is refused, and 1 is the
    // smallest side since 0 is refused.
    ASSERT_TRUE(CommandLine::Parse({"--size", "8192x1", "--screenshot", "shot.png", "--fps", "30"}, o, error))
        << error;
    // The extra parentheses are needed because the preprocessor does not group by braces and would
    // split the macro's arguments at the comma.
    EXPECT_EQ(o.size, (ScreenSize{8192, 1}));
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.fps, 30);
}

TEST(CommandLine, OnlyARunThatNoOneDrivesOpensTheWindow) {
    struct Case {
        std::vector<std::string> args;
        bool window;
    };
    // --size, --record and --seed leave the window in place, while each option in the later cases
    // is enough by itself to keep it closed, without --headless.
    const Case cases[] = {
        {{}, true},
        {{"--size", "300x500", "--record", "r.jsonl", "--seed", "3"}, true},
        {{"--headless"}, false},
        {{"--frames", "10"}, false},
        {{"--script", "-"}, false},
        {{"--replay", "r.jsonl"}, false},
        {{"--autopilot"}, false},
        {{"--screenshot", "s.png"}, false},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        ASSERT_TRUE(CommandLine::Parse(c.args, o, error)) << error;
        EXPECT_EQ(o.OpensWindow(), c.window) << (c.args.empty() ? "no options" : c.args[0]);
    }
}

// Gives the program's exit code, or -1 when the shell did not exit normally, so that such an end
// cannot pass for one of the codes expected below. The arguments are split into words by the
// shell, and all output is dropped.
int RunGame(const std::string& args) {
    const std::string command =
        (hextest::BinaryDir() / "app" / "hexsnake").string() + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, TheGameExitsWithUsageOnBadOptionsAndRunsHeadless) {
    hextest::TempDir data;
    EXPECT_EQ(RunGame("--bogus"), 2);
    // The setting's name is a known one and only its value is wrong, yet the program ends with 2,
    // the same code as for an unknown option.
    EXPECT_EQ(
        RunGame("--headless --frames 1 --sdk adCountdownSeconds=soon --data-dir " + data.Path().string()), 2)
        << "a value that does not fit";
    const std::string content = " --content " + (hextest::SourceDir() / "content").string();
    EXPECT_EQ(RunGame("--headless --frames 30 --seed 7 --data-dir " + data.Path().string() + content), 0);
    // The options are good but the content folder holds no scene, so the start fails with 1 and
    // not with the usage code 2.
    EXPECT_EQ(RunGame("--headless --frames 1 --content " + data.Path().string()), 1)
        << "no first scene there";
}

// The width and height in a PNG file's header; {0, 0} when it is no PNG.
std::pair<int, int> PngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A PNG opens with an 8-byte signature, then the IHDR chunk's length and type in 4 bytes each,
    // so the width starts at byte 16, the height at byte 20, and 24 bytes are enough. A shorter or
    // absent file fails the read and gives {0, 0}.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    // PNG numbers are stored with the highest byte first: the bytes 0, 0, 0, 160 give 160.
    const auto word = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {word(16), word(20)};
}

TEST(CommandLine, TheGameWritesAHeadlessScreenshotOfTheScreensSize) {
    hextest::TempDir data;
    const std::string common = " --seed 7 --frames 3 --content " +
                               (hextest::SourceDir() / "content").string() + " --data-dir " +
                               data.Path().string();
    const std::filesystem::path shot = data.Path() / "shot.png";
    EXPECT_EQ(RunGame("--headless --size 90x160 --screenshot " + shot.string() + common), 0);
    EXPECT_EQ(PngSize(shot), std::make_pair(90, 160));
    // The folder "missing" is never created, so the image has nowhere to go and the run must
    // report that in its exit code.
    EXPECT_EQ(RunGame("--screenshot " + (data.Path() / "missing" / "shot.png").string() + common), 1)
        << "a file that cannot be written";
}

TEST(CommandLine, TheGameSaysSoWhenNoWindowCanBeOpened) {
    hextest::TempDir data;
    // Both display variables are removed so that the test also finds no display on a desktop
    // machine. Error output is joined to standard output because popen reads only the latter.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " +
                                (hextest::BinaryDir() / "app" / "hexsnake").string() + " --data-dir " +
                                data.Path().string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    // Reading to the end before pclose lets the game write all it has to say without the pipe
    // filling up or closing on it.
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    // pclose gives a wait status like that of std::system, so it has to be taken apart with the
    // same macros before the exit code can be compared.
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << "not a crash: " << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("no window can be opened"), std::string::npos) << output;
}

}  // namespace
}  // namespace hexapp
