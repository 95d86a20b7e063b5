// Script lines: every command's good form with its arguments, and the wrong ones with the
// message that names the line.
#include "app/driver/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>

namespace hexapp {
namespace {

using Kind = ScriptCommand::Kind;

// One accepted line and the complete command it should give. The test compares each field, so a
// member left out of a row still asserts something: the parser must leave it at zero, off or
// empty. Rows fill members by position, so a new member belongs at the end, or the values in
// existing rows shift.
struct GoodLine {
    const char* line;
    Kind kind;
    // Frame count for `frames`, but segment index for `debug hit`: `debug hit 2 40` gives count 2
    // and amount 40.
    long count = 0;
    float seconds = 0.0f;
    float x = 0.0f;
    // Second coordinate, whatever the command calls it: `debug spawn 0 -3.5` names it Z in its
    // messages and still lands here.
    float y = 0.0f;
    std::int32_t amount = 0;
    bool on = false;
    // Text argument of more than one command: the UI path for `click` and the weapon for `debug
    // shoot`.
    const char* path = "";
};

// Besides the arguments, the rows fix how a line is cut up: spaces and tabs separate words, a `#`
// ends the line, and a trailing `\r` is dropped so that scripts with Windows line ends work.
// `click` takes the rest of the line, which keeps the space inside `AD Button` but loses those
// around the path.
TEST(DriverScriptParserTest, EveryCommandReadsWithItsArguments) {
    const GoodLine lines[] = {
        {"frames 120", Kind::Frames, 120},
        {"  frames\t0   # nothing yet", Kind::Frames, 0},
        {"seconds 2.5", Kind::Seconds, 0, 2.5f},
        {"seconds 3", Kind::Seconds, 0, 3.0f},
        {"down 540 1020.5", Kind::Down, 0, 0.0f, 540.0f, 1020.5f},
        {"move -10 2e2", Kind::Move, 0, 0.0f, -10.0f, 200.0f},
        {"up", Kind::Up},
        {"up\r", Kind::Up},
        {"click Win_CardWindow/Root/NoThanksButton", Kind::Click, 0, 0, 0, 0, 0, false,
         "Win_CardWindow/Root/NoThanksButton"},
        {"click  Win_CardWindow/Root/Cards/Slot2/AD Button  ", Kind::Click, 0, 0, 0, 0, 0, false,
         "Win_CardWindow/Root/Cards/Slot2/AD Button"},
        {"ad rewarded on", Kind::AdRewarded, 0, 0, 0, 0, 0, true},
        {"ad rewarded off", Kind::AdRewarded, 0, 0, 0, 0, 0, false},
        {"ad interstitial on", Kind::AdInterstitial, 0, 0, 0, 0, 0, true},
        {"ad finish", Kind::AdFinish},
        {"ad close", Kind::AdClose},
        {"ad fail", Kind::AdFail},
        {"debug spawn 0 -3.5", Kind::DebugSpawn, 0, 0.0f, 0.0f, -3.5f},
        {"debug eat", Kind::DebugEat},
        {"debug hit head 500", Kind::DebugHitHead, 0, 0, 0, 0, 500},
        {"debug hit 2 40", Kind::DebugHitSegment, 2, 0, 0, 0, 40},
        {"debug gold 3888", Kind::DebugGold, 0, 0, 0, 0, 3888},
        {"debug energy 19", Kind::DebugEnergy, 0, 0, 0, 0, 19},
        {"debug shoot laser", Kind::DebugShoot, 0, 0, 0, 0, 0, false, "laser"},
        {"dump", Kind::Dump},
        {"store", Kind::Store},
        {"quit", Kind::Quit},
        {"exit # done", Kind::Exit},
    };
    for (const GoodLine& good : lines) {
        const ScriptParser::Result result = ScriptParser::Parse(good.line, 4);
        // Both checks must stop the test, since the code below dereferences the command. The
        // second is not covered by the first: a blank line is also ok() and has no command.
        ASSERT_TRUE(result.ok()) << good.line << ": " << result.error;
        ASSERT_TRUE(result.command) << good.line;
        const ScriptCommand& command = *result.command;
        EXPECT_EQ(command.kind, good.kind) << good.line;
        EXPECT_EQ(command.count, good.count) << good.line;
        // Exact comparison works because the expected values, such as 2.5 and 1020.5, have exact
        // binary forms. A row with 0.1 would need the parser to round to the same float as the
        // compiler.
        EXPECT_EQ(command.seconds, good.seconds) << good.line;
        EXPECT_EQ(command.x, good.x) << good.line;
        EXPECT_EQ(command.y, good.y) << good.line;
        EXPECT_EQ(command.amount, good.amount) << good.line;
        EXPECT_EQ(command.on, good.on) << good.line;
        EXPECT_EQ(command.path, good.path) << good.line;
    }
}

// A line with nothing to do is a third outcome beside a command and an error: ok() holds and the
// command is empty, so a caller must test the command before using it.
TEST(DriverScriptParserTest, BlankAndCommentLinesHoldNoCommand) {
    for (const char* line : {"", "   ", "\t\r", "# a comment", "   # indented comment frames 3"}) {
        const ScriptParser::Result result = ScriptParser::Parse(line, 1);
        EXPECT_TRUE(result.ok()) << '"' << line << '"';
        EXPECT_FALSE(result.command) << '"' << line << '"';
    }
}

// The number rows separate unreadable from out of range. 9223372036854775807 still fits a signed
// 64-bit integer and gets the range message, while the longer row of nines overflows and is called
// no whole number. Likewise `seconds 1e9` is a finite number beyond the limit, and `1e999` is not
// taken as finite. DAMAGE has to fit the 32-bit amount, so 5000000000 is refused as no whole
// number.
TEST(DriverScriptParserTest, WrongLinesAreRefusedWithTheLineNumberAndTheReason) {
    struct BadLine {
        const char* line;
        const char* error;
    };
    const BadLine lines[] = {
        {"jump 3", "line 7: unknown command \"jump\""},
        {"Frames 3", "line 7: unknown command \"Frames\""},
        {"frames", "line 7: expected \"frames N\""},
        {"frames 1 2", "line 7: expected \"frames N\""},
        {"frames -3", "line 7: N must be a whole number >= 0, not \"-3\""},
        {"frames 2.5", "line 7: N must be a whole number >= 0, not \"2.5\""},
        {"frames 12abc", "line 7: N must be a whole number >= 0, not \"12abc\""},
        {"frames 99999999999999999999999",
         "line 7: N must be a whole number >= 0, not \"99999999999999999999999\""},
        {"seconds -1", "line 7: S must lie between 0 and 1000000"},
        {"seconds 1e9", "line 7: S must lie between 0 and 1000000"},
        {"seconds nan", "line 7: S must be a finite decimal number, not \"nan\""},
        {"seconds inf", "line 7: S must be a finite decimal number, not \"inf\""},
        {"seconds 0x10", "line 7: S must be a finite decimal number, not \"0x10\""},
        {"seconds 1.5.2", "line 7: S must be a finite decimal number, not \"1.5.2\""},
        {"seconds 1e999", "line 7: S must be a finite decimal number, not \"1e999\""},
        {"down 10", "line 7: expected \"down X Y\""},
        {"down 10 y", "line 7: Y must be a finite decimal number, not \"y\""},
        {"move x 10", "line 7: X must be a finite decimal number, not \"x\""},
        {"up now", "line 7: expected \"up\""},
        {"click", "line 7: expected \"click PATH\""},
        {"click   # only a comment", "line 7: expected \"click PATH\""},
        {"ad", "line 7: expected \"ad rewarded|interstitial on|off, or ad finish|close|fail\""},
        {"ad rewarded", "line 7: expected \"ad rewarded on|off\""},
        {"ad rewarded yes", "line 7: expected \"ad rewarded on|off\", not \"yes\""},
        {"ad interstitial on off", "line 7: expected \"ad interstitial on|off\""},
        {"ad finish now", "line 7: expected \"ad finish\""},
        {"ad skip",
         "line 7: expected \"ad rewarded|interstitial on|off, or ad finish|close|fail\", not \"ad skip\""},
        {"debug", "line 7: expected \"debug spawn|eat|hit|gold|energy|shoot ...\""},
        {"debug fly", "line 7: expected \"debug spawn|eat|hit|gold|energy|shoot ...\""},
        {"debug spawn 1", "line 7: expected \"debug spawn X Z\""},
        {"debug spawn 1 z", "line 7: Z must be a finite decimal number, not \"z\""},
        {"debug spawn 1001 0", "line 7: X must lie between -1000 and 1000"},
        {"debug spawn 0 -2e3", "line 7: Z must lie between -1000 and 1000"},
        {"down 2e6 0", "line 7: X must lie between -1000000 and 1000000"},
        {"move 0 -3e38", "line 7: Y must lie between -1000000 and 1000000"},
        {"debug eat 2", "line 7: expected \"debug eat\""},
        {"debug shoot", "line 7: expected \"debug shoot arrow|laser|missile\""},
        {"debug shoot cannon", "line 7: expected \"debug shoot arrow|laser|missile\""},
        {"debug hit head", "line 7: expected \"debug hit head|I DAMAGE\""},
        {"debug hit tail 5", "line 7: I must be a whole number >= 0, not \"tail\""},
        {"debug hit -1 5", "line 7: I must be a whole number >= 0, not \"-1\""},
        {"debug hit head -5", "line 7: DAMAGE must be a whole number >= 0, not \"-5\""},
        {"debug hit head 5000000000", "line 7: DAMAGE must be a whole number >= 0, not \"5000000000\""},
        {"debug gold", "line 7: expected \"debug gold N\""},
        {"debug gold -1", "line 7: N must be a whole number >= 0, not \"-1\""},
        {"debug energy 1.5", "line 7: N must be a whole number >= 0, not \"1.5\""},
        {"dump all", "line 7: expected \"dump\""},
        {"store now", "line 7: expected \"store\""},
        {"quit 1", "line 7: expected \"quit\""},
        {"exit 0", "line 7: expected \"exit\""},
        {"frames 60000001", "line 7: N must lie between 0 and 60000000"},
        {"frames 9223372036854775807", "line 7: N must lie between 0 and 60000000"},
    };
    for (const BadLine& bad : lines) {
        const ScriptParser::Result result = ScriptParser::Parse(bad.line, 7);
        EXPECT_FALSE(result.ok()) << bad.line;
        // A refused line carries no command, so a caller that overlooks the error has nothing
        // half-read to carry out.
        EXPECT_FALSE(result.command) << bad.line;
        EXPECT_EQ(result.error, bad.error) << bad.line;
        EXPECT_EQ("line 7: " + result.reason, result.error) << bad.line;
    }
}

// 3,000,000,000 is above 2,147,483,647, the largest signed 32-bit value; a line number narrowed to
// that type on its way into the message would commonly read -1294967296.
TEST(ScriptParserTest, LineNumbersPastTwoBillionStayWhole) {
    const ScriptParser::Result result = ScriptParser::Parse("jump", 3'000'000'000);
    EXPECT_EQ(result.error, "line 3000000000: unknown command \"jump\"");
}

}  // namespace
}  // namespace hexapp
