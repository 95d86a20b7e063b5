#pragma once
// The hexsnake command line. Parsing never exits: it reports what was wrong, and main decides.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hexapp {

struct Options {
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
    // A bot plays.
    bool autopilot = false;
    // Whether the local ad provider has advertisements loaded (both kinds).
    std::optional<bool> ads;
    // Settings of the ad and analytics bundle given on the command line, in order (key, value).
    std::vector<std::pair<std::string, std::string>> sdkSettings;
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
