/*
 * Turns one line of script text into a ScriptCommand or a reason why it is wrong. The line loses
 * its comment and outer blanks, is split into words, and the first word picks the function that
 * checks the argument count and reads the values. Those functions throw LineError at the first
 * mistake; Parse catches it, so a caller gets either a command, an error, or neither for an empty
 * line. The words are views into the caller's line, while the finished command holds its own
 * copies.
 */
#include "app/driver/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/driver/DebugShot.h"

namespace hexapp {
namespace {

using Kind = ScriptCommand::Kind;
using Words = std::vector<std::string_view>;

// Thrown inside this file only, so every check reads as one line; Parse turns it into a Result.
struct LineError {
    std::string reason;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The cut is made at the first hash wherever it stands, even inside a click path, so a path can't
// contain that character.
std::string_view WithoutComment(std::string_view line) {
    const std::size_t hash = line.find('#');
    return hash == std::string_view::npos ? line : line.substr(0, hash);
}

// Runs of blanks count as one separator, so no empty words arise. The words point into the text
// and are valid only as long as it is.
Words Split(std::string_view text) {
    Words words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        std::size_t end = at;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The count leaves out the command word itself: "frames 10" has two words and one argument.
void ExpectArguments(const Words& words, std::size_t count, std::string_view usage) {
    if (words.size() != count + 1) throw LineError{"expected \"" + std::string(usage) + "\""};
}

// from_chars skips no blanks and takes no leading plus sign, and it reports a number too large for
// Integer as an error. Comparing ptr with the end refuses trailing text: "12x" stops at the x.
template <class Integer>
Integer WholeNumber(std::string_view word, Integer minimum, std::string_view what) {
    Integer value{};
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || value < minimum) {
        const std::string range = minimum == 0 ? " >= 0" : "";
        throw LineError{std::string(what) + " must be a whole number" + range + ", not \"" +
                        std::string(word) + "\""};
    }
    return value;
}

// Decimal notation only (no hexadecimal, no inf or nan), read with strtof: some toolchains have
// no floating-point from_chars.
float Decimal(std::string_view word, std::string_view what) {
    // The character filter keeps out "inf", "nan" and "0x10", which strtof would accept. It still
    // lets "--5" through, but strtof then consumes nothing and the end check below refuses it. An
    // overflow such as "1e99" gives infinity and fails the finiteness test.
    const bool plain = !word.empty() && word.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
    const std::string text(word);
    char* end = nullptr;
    const float value = plain ? std::strtof(text.c_str(), &end) : 0.0f;
    // The test of plain must come first: without a conversion end is still null.
    if (!plain || end != text.c_str() + text.size() || !std::isfinite(value))
        throw LineError{std::string(what) + " must be a finite decimal number, not \"" + text + "\""};
    return value;
}

bool OnOff(std::string_view word, std::string_view usage) {
    if (word == "on") return true;
    if (word == "off") return false;
    throw LineError{"expected \"" + std::string(usage) + "\", not \"" + std::string(word) + "\""};
}

ScriptCommand Make(Kind kind) {
    ScriptCommand command;
    command.kind = kind;
    return command;
}

ScriptCommand Bare(const Words& words, Kind kind) {
    ExpectArguments(words, 0, words[0]);
    return Make(kind);
}

// The limit itself is allowed on both sides. The message prints it as a whole number, so a limit
// should be one.
float Bounded(std::string_view word, std::string_view what, float limit) {
    const float value = Decimal(word, what);
    if (std::abs(value) > limit) {
        const std::string bound = std::to_string(static_cast<long>(limit));
        throw LineError{std::string(what) + " must lie between -" + bound + " and " + bound};
    }
    return value;
}

// The last two words of the line are the point, named as in the usage ("down X Y").
ScriptCommand Point(const Words& words, std::size_t wordsBefore, Kind kind, std::string_view usage,
                    float limit) {
    ExpectArguments(words, wordsBefore + 1, usage);
    // The names for error messages are cut from the usage: in "down X Y" the last space is at 6,
    // so the name at 5 is X and the rest from 7 is Y. The first name must therefore be a single
    // letter.
    const std::size_t second = usage.rfind(' ');
    ScriptCommand command = Make(kind);
    command.x = Bounded(words[wordsBefore], usage.substr(second - 1, 1), limit);
    command.y = Bounded(words[wordsBefore + 1], usage.substr(second + 1), limit);
    return command;
}

ScriptCommand Frames(const Words& words) {
    ExpectArguments(words, 1, "frames N");
    ScriptCommand command = Make(Kind::Frames);
    // Read as a long first, so a negative or unreadable count gets the message about whole numbers
    // and only one that is too large gets the range below.
    command.count = WholeNumber<long>(words[1], 0, "N");
    if (command.count > ScriptParser::kMaxFrames)
        throw LineError{"N must lie between 0 and " + std::to_string(ScriptParser::kMaxFrames)};
    return command;
}

ScriptCommand Seconds(const Words& words) {
    ExpectArguments(words, 1, "seconds S");
    ScriptCommand command = Make(Kind::Seconds);
    command.seconds = Decimal(words[1], "S");
    if (command.seconds < 0.0f || command.seconds > ScriptParser::kMaxSeconds)
        throw LineError{"S must lie between 0 and " +
                        std::to_string(static_cast<long>(ScriptParser::kMaxSeconds))};
    return command;
}

// The path is the rest of the line after the word: UI names hold spaces ("AD Button").
ScriptCommand Click(std::string_view text) {
    ScriptCommand command = Make(Kind::Click);
    // Command has already matched the first word and the text is trimmed, so the text starts with
    // "click" and cutting that many characters is in range. Blanks inside the path stay as
    // written.
    command.path = std::string(Trim(text.substr(std::string_view("click").size())));
    if (command.path.empty()) throw LineError{"expected \"click PATH\""};
    return command;
}

ScriptCommand Ad(const Words& words) {
    constexpr std::string_view usage = "ad rewarded|interstitial on|off, or ad finish|close|fail";
    if (words.size() < 2) throw LineError{"expected \"" + std::string(usage) + "\""};
    const std::string_view what = words[1];
    if (what == "rewarded" || what == "interstitial") {
        const std::string form = "ad " + std::string(what) + " on|off";
        ExpectArguments(words, 2, form);
        ScriptCommand command = Make(what == "rewarded" ? Kind::AdRewarded : Kind::AdInterstitial);
        command.on = OnOff(words[2], form);
        return command;
    }
    // These three take no further argument, so "ad close now" is refused with the short usage of
    // that form.
    for (const auto& [name, kind] : {std::pair{"finish", Kind::AdFinish}, std::pair{"close", Kind::AdClose},
                                     std::pair{"fail", Kind::AdFail}}) {
        if (what != name) continue;
        ExpectArguments(words, 1, "ad " + std::string(what));
        return Make(kind);
    }
    throw LineError{"expected \"" + std::string(usage) + "\", not \"ad " + std::string(what) + "\""};
}

// The third word is either "head" or a segment index: "debug hit 3 10" gives segment 3 and damage
// 10. Whether that segment exists is known only when the command runs.
ScriptCommand Hit(const Words& words) {
    ExpectArguments(words, 3, "debug hit head|I DAMAGE");
    const bool head = words[2] == "head";
    ScriptCommand command = Make(head ? Kind::DebugHitHead : Kind::DebugHitSegment);
    if (!head) command.count = WholeNumber<long>(words[2], 0, "I");
    command.amount = WholeNumber<std::int32_t>(words[3], 0, "DAMAGE");
    return command;
}

ScriptCommand Amount(const Words& words, Kind kind, std::string_view usage) {
    ExpectArguments(words, 2, usage);
    ScriptCommand command = Make(kind);
    command.amount = WholeNumber<std::int32_t>(words[2], 0, "N");
    return command;
}

ScriptCommand Debug(const Words& words) {
    constexpr std::string_view usage = "debug spawn|eat|hit|gold|energy|shoot ...";
    // A lone "debug" gives an empty word that matches no branch, so it ends in the usage error at
    // the bottom.
    const std::string_view what = words.size() >= 2 ? words[1] : std::string_view();
    if (what == "spawn") {
        return Point(words, 2, Kind::DebugSpawn, "debug spawn X Z", ScriptParser::kMaxSpawnOffset);
    }
    if (what == "eat") {
        ExpectArguments(words, 1, "debug eat");
        return Make(Kind::DebugEat);
    }
    if (what == "hit") return Hit(words);
    if (what == "gold") return Amount(words, Kind::DebugGold, "debug gold N");
    if (what == "energy") return Amount(words, Kind::DebugEnergy, "debug energy N");
    if (what == "shoot") {
        constexpr std::string_view form = "debug shoot arrow|laser|missile";
        ExpectArguments(words, 2, form);
        // Asks the same function the runner uses later, so a name accepted here is one Fire knows.
        // The command keeps the word itself, which is parsed again when it runs.
        if (DebugShot::Parse(words[2]) == hexgame::HitCause::Unknown)
            throw LineError{"expected \"" + std::string(form) + "\""};
        ScriptCommand command = Make(Kind::DebugShoot);
        command.path = std::string(words[2]);
        return command;
    }
    throw LineError{"expected \"" + std::string(usage) + "\""};
}

// Most commands work on the split words; click needs the unsplit text, because splitting would
// lose the exact blanks in its path.
ScriptCommand Command(std::string_view text, const Words& words) {
    const std::string_view word = words[0];
    if (word == "frames") return Frames(words);
    if (word == "seconds") return Seconds(words);
    if (word == "down") return Point(words, 1, Kind::Down, "down X Y", ScriptParser::kMaxPixel);
    if (word == "move") return Point(words, 1, Kind::Move, "move X Y", ScriptParser::kMaxPixel);
    if (word == "up") return Bare(words, Kind::Up);
    if (word == "click") return Click(text);
    if (word == "ad") return Ad(words);
    if (word == "debug") return Debug(words);
    if (word == "dump") return Bare(words, Kind::Dump);
    if (word == "store") return Bare(words, Kind::Store);
    if (word == "quit") return Bare(words, Kind::Quit);
    if (word == "exit") return Bare(words, Kind::Exit);
    throw LineError{"unknown command \"" + std::string(word) + "\""};
}

}  // namespace

ScriptParser::Result ScriptParser::Parse(std::string_view line, std::int64_t lineNumber) {
    Result result;
    const std::string_view text = Trim(WithoutComment(line));
    const Words words = Split(text);
    if (words.empty()) return result;
    try {
        // Assigned only when Command returns, so a wrong line leaves the command empty. The errors
        // thrown above carry a text, and ok() relies on that by testing whether the reason is
        // empty.
        result.command = Command(text, words);
    } catch (const LineError& wrong) {
        result.reason = wrong.reason;
        result.error = "line " + std::to_string(lineNumber) + ": " + wrong.reason;
    }
    return result;
}

}  // namespace hexapp
