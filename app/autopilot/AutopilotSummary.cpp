/*
 * Writes the run's counters as JSON through ordered_json, which keeps keys in insertion order, so
 * the order of the assignments is the order printed.
 */
#include "app/autopilot/AutopilotSummary.h"

#include <nlohmann/json.hpp>

namespace hexapp {

std::string AutopilotSummary::ToJson() const {
    nlohmann::ordered_json line;
    line["frames"] = frames;
    line["levelsWon"] = levelsWon;
    line["kills"] = kills;
    line["deaths"] = deaths;
    line["goldEarned"] = goldEarned;
    line["deathCauses"] = deathCauses;
    line["revives"] = revives;
    line["restarts"] = restarts;
    return line.dump();
}

}  // namespace hexapp
