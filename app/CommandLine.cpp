/*
 * Turns the argument list into an Options value in one pass from left to right, then checks the
 * options against each other. A branch that needs a value takes the next argument through one
 * shared lambda, which also moves the index past it. Numbers and sizes go through the strict
 * parsers at the top, which accept a text only when it is used up whole. The first problem ends
 * the parse with a message in error, and options keeps what was filled before it. A repeated value
 * overwrites the earlier one, except for --sdk, whose pairs pile up.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "game/Services/SDKSettings.h"

namespace hexapp {
namespace {

// Succeeds only when the whole text is one number that fits T. from_chars skips no leading space
// and takes no plus sign, and the end check turns away the rest: "12" passes, "12x" stops at the x
// and fails, and "-1" fails for an unsigned T. On "12x" value is already 12, so use it only after
// true.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// strtof, not from_chars: the web toolchain's libc++ has no floating-point from_chars.
bool ParseSeconds(const std::string& text, float& value) {
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    // An empty text leaves end at its start, which is also its end, so it needs its own test.
    // isfinite drops "inf", "nan" and overflow such as "1e999", which strtof reads to the end.
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
}

// "WxH" with both sides whole numbers in [1, kMaxScreenSide].
bool ParseSize(const std::string& text, ScreenSize& size) {
    // The split is at the first x, so in "10x20x30" the height text is "20x30" and fails as a
    // number.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    if (!ParseNumber(text.substr(0, x), size.width) || !ParseNumber(text.substr(x + 1), size.height))
        return false;
    // ParseNumber lets zero and negative sides through for an int, so "0x960" gets as far as this
    // and fails here.
    const auto fits = [](int side) { return side >= 1 && side <= Options::kMaxScreenSide; };
    return fits(size.width) && fits(size.height);
}

}  // namespace

// The optionals are tested for being given, not for their value: --frames 0 still rules the window
// out. --record alone leaves it open.
bool Options::OpensWindow() const {
    return !headless && !script && !replay && !frames && !autopilot && !screenshot;
}

// A window player reads nothing in a terminal; a bot's drags would be an info line each.
bool Options::LogsInfo() const {
    // A given --log wins either way. Without one, --headless gives true and --headless --autopilot
    // gives false.
    return logInfo.value_or(!OpensWindow() && !autopilot);
}

// The text repeats values kept elsewhere, such as the 8192 of kMaxScreenSide and the 1/60 of dt,
// so a change there has to be made here by hand.
std::string CommandLine::Usage() {
    return "usage: hexsnake [--headless] [--data-dir DIR] [--content DIR] [--seed N] [--dt S] [--frames N]\n"
           "                [--script FILE|-] [--record FILE] [--replay FILE] [--autopilot [careful|newcomer]]\n"
           "                [--play-log FILE] [--ads on|off] [--sdk KEY=VALUE]... [--screenshot FILE]\n"
           "                [--size WxH] [--fps 30|60] [--mute] [--log info|warning]\n"
           "  (without --headless, --frames, --script, --replay, --autopilot or --screenshot the game\n"
           "  opens its window: the mouse is the finger, arrows or WASD steer, F12 saves a screenshot)\n"
           "  --headless      no window; fixed frame time (--dt, default 1/60 s)\n"
           "  --data-dir DIR  where the device store lives (default: the user's data folder)\n"
           "  --content DIR   the resource root (default: content)\n"
           "  --seed N        seed of the random generator, so runs repeat\n"
           "  --dt S          frame time in seconds for headless runs (0 < S <= 1)\n"
           "  --frames N      run N frames, then exit\n"
           "  --script FILE   run the driver commands in FILE (- for standard input), then exit\n"
           "  --record FILE   write every pointer event with its frame, and the seed, to FILE\n"
           "  --replay FILE   play a recording back headless and print the final state\n"
           "  --autopilot [careful|newcomer]  a bot plays (careful by default; a newcomer chases what\n"
           "                  it sees, dodges bombs late and picks cards at random); with --frames it\n"
           "                  prints a one-line JSON summary at the end\n"
           "  --play-log FILE the autopilot writes its run's course there, a JSON object a line\n"
           "  --ads on|off    whether advertisements are available (default: the bundle settings)\n"
           "  --sdk KEY=VALUE a setting of the ad and analytics bundle (SDKBundle/Settings), e.g.\n"
           "                  --sdk interstitialIntervalTime=30; repeatable\n"
           "  --screenshot FILE  headless: write the last frame as a PNG file (after --frames N, at\n"
           "                  the end of a script or a replay)\n"
           "  --size WxH      the screen in pixels: the window's first size (default 540x960), or the\n"
           "                  headless screen (default 1080x1920); sides 1 to 8192\n"
           "  --fps 30|60     the window's frame rate for this run (default: the stored setting,\n"
           "                  else 60); 30 saves a phone's battery\n"
           "  --mute          no sound: no audio device is opened (the stored sound settings stay)\n"
           "  --log info|warning  the lowest log channel on standard error (default: warning in the\n"
           "                  window and for --autopilot, info for other headless runs)\n";
}

// args must not hold the program's name, since the first entry is read as an option too. --help
// only sets its flag: the rest is still parsed and can still fail.
bool CommandLine::Parse(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps i onto the value, so the loop's own ++i lands on the next option, while arg goes
        // on naming the option itself. The next argument is taken whatever it looks like, which
        // lets "-" through as a script name. At the end of the list it sets error and returns
        // null.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return false;
            options.dataDir = *v;
        } else if (arg == "--content") {
            const std::string* v = value("a folder");
            if (!v) return false;
            options.contentDir = *v;
        } else if (arg == "--seed") {
            const std::string* v = value("a number");
            std::uint64_t seed = 0;
            if (!v || !ParseNumber(*v, seed)) {
                // With no value the lambda has already set error; the test keeps that message from
                // being replaced through a null v.
                if (v) error = "--seed takes a whole number >= 0, not \"" + *v + "\"";
                return false;
            }
            options.seed = seed;
        } else if (arg == "--dt") {
            const std::string* v = value("seconds");
            float dt = 0;
            if (!v || !ParseSeconds(*v, dt) || dt <= 0.0f || dt > 1.0f) {
                if (v) error = "--dt takes seconds in (0, 1], not \"" + *v + "\"";
                return false;
            }
            options.dt = dt;
        } else if (arg == "--frames") {
            const std::string* v = value("a number");
            long frames = 0;
            // long is signed, so "-5" parses and is turned away here; 0 is a valid count.
            if (!v || !ParseNumber(*v, frames) || frames < 0) {
                if (v) error = "--frames takes a whole number >= 0, not \"" + *v + "\"";
                return false;
            }
            options.frames = frames;
        } else if (arg == "--script" || arg == "--record" || arg == "--replay" || arg == "--screenshot" ||
                   arg == "--play-log") {
            // The five file options share one rule, and the conditional below picks the field to
            // assign. Its last arm stands for --replay, so a new option added to this branch needs
            // an arm of its own or its file would land in replay.
            const std::string* v = value("a file");
            if (!v) return false;
            if (v->empty()) {
                error = arg + " needs a file";
                return false;
            }
            (arg == "--script"       ? options.script
             : arg == "--record"     ? options.record
             : arg == "--screenshot" ? options.screenshot
             : arg == "--play-log"   ? options.playLog
                                     : options.replay) = *v;
        } else if (arg == "--size") {
            const std::string* v = value("WxH");
            ScreenSize size;
            if (!v || !ParseSize(*v, size)) {
                if (v) error = "--size takes WxH in pixels, each side 1 to 8192, not \"" + *v + "\"";
                return false;
            }
            options.size = size;
        } else if (arg == "--fps") {
            const std::string* v = value("30 or 60");
            if (!v) return false;
            // Compared as text, so "060" is refused and only two cases are left for the
            // conditional below.
            if (*v != "30" && *v != "60") {
                error = "--fps takes 30 or 60, not \"" + *v + "\"";
                return false;
            }
            options.fps = *v == "30" ? 30 : 60;
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--log") {
            const std::string* v = value("info or warning");
            if (!v || (*v != "info" && *v != "warning")) {
                if (v) error = "--log takes info or warning, not \"" + *v + "\"";
                return false;
            }
            // false means warning was asked for; an empty optional means no --log was given.
            options.logInfo = *v == "info";
        } else if (arg == "--autopilot") {
            options.autopilot = true;
            // The style is optional: only a known style name after it is taken as one.
            if (i + 1 < args.size()) {
                // Peeks without the lambda, because an option that follows must stay unread for
                // the next round. "--autopilot newcomer" uses up two arguments, "--autopilot
                // --frames 10" only the first.
                if (const auto style = ParseAutopilotStyle(args[i + 1])) {
                    options.autopilotStyle = *style;
                    ++i;
                }
            }
        } else if (arg == "--ads") {
            const std::string* v = value("on or off");
            if (!v || (*v != "on" && *v != "off")) {
                if (v) error = "--ads takes on or off, not \"" + *v + "\"";
                return false;
            }
            options.ads = *v == "on";
        } else if (arg == "--sdk") {
            const std::string* v = value("KEY=VALUE");
            if (!v) return false;
            // The split is at the first '=', so "k=a=b" gives the value "a=b". Without one, substr
            // takes the whole text as the key, and the npos test refuses it before the key is
            // looked up.
            const std::size_t equals = v->find('=');
            const std::string key = v->substr(0, equals);
            if (equals == std::string::npos || !hexgame::SDKSettings::IsKey(key)) {
                error = "--sdk takes KEY=VALUE with a key of SDKBundle/Settings, not \"" + *v + "\"";
                return false;
            }
            options.sdkSettings.emplace_back(key, v->substr(equals + 1));
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    // Checked after the loop, so the order of the arguments makes no difference.
    return CheckCombination(options, error);
}

// A recording is played on its own: nothing else may feed the game pointer events.
bool CommandLine::CheckCombination(const Options& options, std::string& error) {
    if (options.replay && (options.script || options.autopilot || options.record)) {
        error = "--replay plays a recording on its own; drop --script, --autopilot and --record";
        return false;
    }
    // This also stops --replay with --play-log, because the test above has ruled out adding
    // --autopilot to a replay.
    if (options.playLog && !options.autopilot) {
        error = "--play-log is the autopilot's; add --autopilot";
        return false;
    }
    // --record may go with either of them, since it only listens.
    if (options.script && options.autopilot) {
        error = "--script and --autopilot both drive the game; choose one";
        return false;
    }
    return true;
}

}  // namespace hexapp
