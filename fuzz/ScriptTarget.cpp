/*
 * Feeds arbitrary text to the script parser one line at a time and aborts through Require when a
 * result breaks its contract. FuzzScript cuts the lines and numbers them from 1, CheckLine tests
 * that a failure and a success do not mix, and CheckCommand tests the values of a parsed command.
 * No command is run.
 */
#include <cstdint>
#include <cmath>
#include <string>
#include <string_view>

#include "app/driver/ScriptParser.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"

namespace hexfuzz {
namespace {

using hexapp::ScriptCommand;
using hexapp::ScriptParser;
using Kind = ScriptCommand::Kind;

// What the runner relies on once a line has parsed.
void CheckCommand(const ScriptCommand& command) {
    Require(command.count >= 0, "a parsed command has a negative count");
    Require(command.amount >= 0, "a parsed command has a negative amount");
    Require(std::isfinite(command.x) && std::isfinite(command.y), "a parsed point is not finite");
    // NaN fails both comparisons, so seconds need no isfinite test of their own.
    if (command.kind == Kind::Seconds) {
        Require(command.seconds >= 0.0f && command.seconds <= ScriptParser::kMaxSeconds,
                "parsed seconds out of range");
    }
    if (command.kind == Kind::Click) Require(!command.path.empty(), "a parsed click has no path");
}

void CheckLine(std::string_view line, std::int64_t lineNumber) {
    const ScriptParser::Result result = ScriptParser::Parse(line, lineNumber);
    if (!result.ok()) {
        Require(!result.command.has_value(), "a wrong line also gave a command");
        Require(result.error == "line " + std::to_string(lineNumber) + ": " + result.reason,
                "a wrong line's error does not name its line");
        return;
    }
    Require(result.error.empty(), "a good line has an error");
    // A line may parse well and still give no command.
    if (result.command) CheckCommand(*result.command);
}

}  // namespace

int FuzzScript(const std::uint8_t* data, std::size_t size) {
    std::string_view text = AsText(data, size);
    std::int64_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        CheckLine(text.substr(0, end), ++lineNumber);
        // Without this break npos + 1 would wrap to 0 and the last line would be parsed forever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return 0;
}

}  // namespace hexfuzz
