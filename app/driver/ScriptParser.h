#pragma once
// Reads one line of a driver script. A line holds one command; `#` starts a comment, blank lines
// do nothing. Numbers are read strictly: the whole word must be the number, finite, and in the
// command's range. `click` takes the rest of the line as its path, spaces included.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/driver/ScriptCommand.h"

namespace hexapp {

class ScriptParser {
  public:
    // The longest `seconds` a line may ask for (a little over eleven days of game time).
    static constexpr float kMaxSeconds = 1.0e6f;
    // The most `frames` a line may ask for: as long as the longest `seconds` at 60 frames a second.
    static constexpr long kMaxFrames = 60'000'000;
    // Bounds of a pointer position (pixels; off the screen is allowed, absurd values are not) and
    // of a spawn's offset from the head (world units; enemies appear 15 away in play).
    static constexpr float kMaxPixel = 1.0e6f;
    static constexpr float kMaxSpawnOffset = 1000.0f;

    struct Result {
        // Empty for a blank or comment line, and for a wrong one.
        std::optional<ScriptCommand> command;
        // Why the line is wrong, alone and as "line N: why"; both empty when it is fine.
        std::string reason;
        std::string error;
        bool ok() const { return reason.empty(); }
    };

    static Result Parse(std::string_view line, std::int64_t lineNumber);
};

}  // namespace hexapp
