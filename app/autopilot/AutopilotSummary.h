#pragma once
// What an autopilot run achieved, for soak and balance runs: one JSON line with a fixed key order,
// so two runs of one seed print byte-identical summaries.
#include <cstdint>
#include <string>
#include <vector>

namespace hexapp {

struct AutopilotSummary {
    // Frames the autopilot was asked to play.
    std::int64_t frames = 0;
    std::int32_t levelsWon = 0;
    // Enemies eaten.
    std::int64_t kills = 0;
    std::int32_t deaths = 0;
    // The sum of the gold increases (kill rewards, pick-ups, income); purchases and restarts,
    // which lower the gold, do not reduce it.
    std::int64_t goldEarned = 0;
    // What hit the head last before each death, in order: "arrow", "laser", "bomb" or "unknown".
    std::vector<std::string> deathCauses;
    std::int32_t revives = 0;
    std::int32_t restarts = 0;

    // {"frames":N,"levelsWon":..,"kills":..,"deaths":..,"goldEarned":..,"deathCauses":[..],
    //  "revives":..,"restarts":..} without a line break.
    std::string ToJson() const;
};

}  // namespace hexapp
