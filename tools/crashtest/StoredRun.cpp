/*
 * Fills a RunMoment from either of two sources, the key-value store on disk or a live game's JSON
 * dump, so that the two can be compared field by field. Read binds LocalSave to a store of its
 * own, copies the values out, checks them against each other and unbinds again. CheckLists reads
 * through that binding and so works only in between, while CheckCounts needs just the copied
 * moment.
 */
#include "tools/crashtest/StoredRun.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/store/KeyValueStore.h"
#include "game/Framework/LocalSave.h"

namespace crashtest {
namespace {

using hexgame::LocalSave;

// Every level before the current one was won at its goal (30 kills more per level).
std::int64_t KillsOfLevelsPassed(std::int32_t level) {
    // Level index 3 gives 30 + 60 + 90 = 180; index 0 has no levels behind it and gives 0.
    std::int64_t kills = 0;
    for (std::int32_t l = 0; l < level; ++l)
        kills += static_cast<std::int64_t>(l) * 30 + 30;
    return kills;
}

void CheckLists(std::vector<std::string>& problems) {
    if (LocalSave::GetList<std::int32_t>("ExorcismsHPS").size() !=
        LocalSave::GetList<std::int32_t>("ExorcismsLVS").size())
        problems.push_back("levels and hit points differ in length");
    if (LocalSave::GetList<float>("Inputs_X").size() != LocalSave::GetList<float>("Inputs_Z").size())
        problems.push_back("path x and z differ in length");
    // The names set the length that each of the four lists of numbers must have.
    const std::size_t names = LocalSave::GetList<std::string>("ObjNames").size();
    for (const char* key : {"Positions_X", "Positions_Y", "Positions_Z", "RotateY"}) {
        if (LocalSave::GetList<float>(key).size() != names)
            problems.push_back(std::string("map list ") + key + " differs from ObjNames");
    }
    if (LocalSave::GetList<std::int32_t>("HasInitLatticeXindex").size() !=
        LocalSave::GetList<std::int32_t>("HasInitLatticeZindex").size())
        problems.push_back("lattice index lists differ in length");
}

// The score counts every kill; the level's kills stop at its goal, so the few kills made in the
// step that killed the head at the goal count in the score only: a few points a level at most.
constexpr std::int64_t kUncountedKillsPerLevel = 5;

void CheckCounts(const RunMoment& run, std::vector<std::string>& problems) {
    if (run.level < 0) problems.push_back("negative level");
    // The upper bound is the goal itself, which a won level may reach: 60 at level index 1.
    if (run.kills < 0 || run.kills > run.level * 30 + 30)
        problems.push_back(fmt::format("kill count {} outside the level's goal", run.kills));
    // With level index 1 and 12 kills, 30 + 12 = 42 kills are counted, and the score may lie from
    // 42 to 42 + 5 * 2 = 52.
    const std::int64_t counted = KillsOfLevelsPassed(run.level) + run.kills;
    if (run.score < counted || run.score > counted + kUncountedKillsPerLevel * (run.level + 1))
        problems.push_back(fmt::format("score {} is not the {} kills of level {} and the levels before", run.score,
                                       counted, run.level + 1));
    if (run.energy < 0 || run.energy > run.score)
        problems.push_back(fmt::format("energy {} is not within the run's {} kills", run.energy, run.score));
    if (run.gold < 0) problems.push_back(fmt::format("negative gold {}", run.gold));
}

}  // namespace

std::vector<std::string> RunMoment::DifferencesFrom(const RunMoment& expected) const {
    std::vector<std::string> differences;
    // Generic parameters let one helper take the bool and the integers alike; the list of levels
    // needs its own formatting below.
    const auto compare = [&differences](const char* what, auto got, auto wanted) {
        if (got != wanted) differences.push_back(fmt::format("{} {}, expected {}", what, got, wanted));
    };
    compare("a stored run", hasRun, expected.hasRun);
    // If only one side has a run, the line above has already said so and the other fields mean
    // nothing. Two moments without a run are equal whatever their fields hold.
    if (!hasRun || !expected.hasRun) return differences;
    compare("level index", level, expected.level);
    compare("kills", kills, expected.kills);
    compare("gold", gold, expected.gold);
    compare("score", score, expected.score);
    compare("energy", energy, expected.energy);
    compare("hat", hat, expected.hat);
    if (segmentLevels != expected.segmentLevels)
        differences.push_back(fmt::format("segment levels [{}], expected [{}]", fmt::join(segmentLevels, " "),
                                          fmt::join(expected.segmentLevels, " ")));
    return differences;
}

RunMoment RunMoment::FromDump(const nlohmann::json& dump) {
    RunMoment run;
    run.hasRun = true;
    // The dump counts levels from 1 and RunMoment from 0, so level 3 in the dump becomes index 2.
    run.level = dump.value("level", 0) - 1;
    run.kills = dump.value("kills", 0);
    run.gold = dump.value("gold", 0);
    run.score = dump.value("score", 0);
    run.energy = dump.value("energy", 0);
    run.hat = dump.value("hat", 0);
    for (const nlohmann::json& segment : dump["segments"])
        run.segmentLevels.push_back(segment.value("lv", 0));
    return run;
}

StoredRun StoredRun::Read(const std::filesystem::path& dataDir) {
    StoredRun stored;
    hex::KeyValueStore store;
    // A failed open is recorded as a problem and reading goes on, so the caller still gets a
    // moment to compare.
    if (!store.Open(dataDir)) stored.problems.push_back("the store does not open");
    LocalSave::Bind(store);
    RunMoment& run = stored.moment;
    run.hasRun = LocalSave::GetInt("HASLocalData", 0) == 1;
    run.level = LocalSave::GetInt("GameLv", 0);
    run.kills = LocalSave::GetInt("HasKill", 0);
    run.gold = LocalSave::GetInt("Gold", 0);
    run.score = LocalSave::GetInt("Score", 0);
    run.energy = LocalSave::GetInt("Enegry", 0);
    run.hat = LocalSave::GetInt("SNAKEHHapindex", 0);
    run.segmentLevels = LocalSave::GetList<std::int32_t>("ExorcismsLVS");
    // Without a run the lists and counts are not held to any rule.
    if (run.hasRun) {
        CheckLists(stored.problems);
        CheckCounts(run, stored.problems);
    }
    // The store is local to this call, so the binding has to end before it is destroyed.
    LocalSave::Unbind();
    return stored;
}

}  // namespace crashtest
