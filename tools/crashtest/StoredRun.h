#pragma once
// The run a data folder's store holds, read as the game reads it, and the moment of play a live
// game's state dump shows: the kill test compares the two.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace crashtest {

// The values that must belong to one moment of play.
struct RunMoment {
    bool hasRun = false;
    std::int32_t level = 0;  // index, from 0
    std::int32_t kills = 0;
    std::int32_t gold = 0;
    std::int32_t score = 0;
    std::int32_t energy = 0;
    std::int32_t hat = 0;
    std::vector<std::int32_t> segmentLevels;

    // The differences from another moment, one line each ("gold 120, expected 90").
    std::vector<std::string> DifferencesFrom(const RunMoment& expected) const;
    // The moment a live game's `dump` line shows (its run, whether stored or not).
    static RunMoment FromDump(const nlohmann::json& dump);
};

struct StoredRun {
    RunMoment moment;
    // The stored run's own consistency: lists of equal length, counts in range, and the score
    // (one point a kill) matching the kills of the levels passed and of this one.
    std::vector<std::string> problems;

    static StoredRun Read(const std::filesystem::path& dataDir);
};

}  // namespace crashtest
