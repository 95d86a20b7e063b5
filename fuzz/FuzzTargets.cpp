/*
 * Holds the table that pairs each entry point with its name, and the switch that quiets the log.
 */
#include "fuzz/FuzzTargets.h"

#include <array>

#include "engine/core/Log.h"

namespace hexfuzz {

std::span<const Target> Targets() {
    // Static storage keeps the returned span valid after the call.
    static constexpr std::array<Target, 6> kTargets = {{
        {"table", &FuzzTableText},
        {"list", &FuzzStoredList},
        {"template", &FuzzTemplate},
        {"script", &FuzzScript},
        {"recording", &FuzzRecording},
        {"content", &FuzzContentFile},
    }};
    return kTargets;
}

void SilenceLog() {
    hex::Log::SetConsole(false);
    hex::Log::AddSink([](hex::LogLevel, std::string_view) {});
}

}  // namespace hexfuzz
