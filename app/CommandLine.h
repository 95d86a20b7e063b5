#pragma once
// The hexsnake command line. Parsing never exits: it reports what was wrong, and main decides.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/autopilot/AutopilotStyle.h"
#include "game/Meta/SettingsMgr.h"

namespace hexapp {

// The device store's key of the window's frame rate (30 or 60), the player's setting.
inline constexpr std::string_view kFrameRateSetting = hexgame::SettingsMgr::FrameRateKey;

// A screen size in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

struct Options {
    // The largest side --size takes: past it no GL target or window can be had anyway.
    static constexpr int kMaxScreenSide = 8192;

    bool headless = false;
    bool help = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::uint64_t> seed;
    float dt = 1.0f / 60.0f;
    std::optional<long> frames;
    // A script of driver commands to run ("-" for standard input).
    std::optional<std::string> script;
    // Where to write every pointer event (with its frame) and the seed, for a later --replay.
    std::optional<std::string> record;
    // A recording to play back headless.
    std::optional<std::string> replay;
    // A bot plays, in this style.
    bool autopilot = false;
    AutopilotStyle autopilotStyle = AutopilotStyle::Careful;
    // Where the autopilot writes the course of its run (JSON lines), for the balance report.
    std::optional<std::string> playLog;
    // Whether the local ad provider has advertisements loaded (both kinds).
    std::optional<bool> ads;
    // Settings of the ad and analytics bundle given on the command line, in order (key, value).
    std::vector<std::pair<std::string, std::string>> sdkSettings;
    // A headless run writes its last frame as a PNG here.
    std::optional<std::string> screenshot;
    // The window's first size, or the headless screen (default 1080 x 1920, the reference).
    std::optional<ScreenSize> size;
    // The window's frame rate, 30 or 60; none: the stored setting (FrameRateSetting), else 60.
    std::optional<int> fps;
    // No sound: no audio device is opened.
    bool mute = false;
    // The lowest log channel shown: info, or warning (warnings and errors). None: warnings in
    // the window, info for headless and scripted runs (the autopilot keeps only warnings).
    std::optional<bool> logInfo;

    // Whether the run plays in a window: unless it is headless, or one that runs by itself (a
    // script, a replay, a frame count, the autopilot, a screenshot).
    bool OpensWindow() const;
    // Whether the info channel is on for this run.
    bool LogsInfo() const;
};

class CommandLine {
  public:
    // Fills options; on failure returns false and sets error to a one-line reason.
    static bool Parse(const std::vector<std::string>& args, Options& options, std::string& error);
    static std::string Usage();

  private:
    static bool CheckCombination(const Options& options, std::string& error);
};

}  // namespace hexapp
