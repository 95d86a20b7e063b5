#pragma once
// A saved run for the hostile-store tests: one played once per process (a real save of a few
// seconds of play with kills), laid into a data folder before each case, and a judge of the run
// a store holds afterwards.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/JsonList.h"
#include "engine/store/KeyValueStore.h"

namespace hexapp::hostile {

template <class T>
std::vector<T> StoredList(const hex::KeyValueStore& store, std::string_view key) {
    std::vector<T> list;
    hex::DecodeTargetList(store.GetString(key, R"({"target":[]})"), list);
    return list;
}

// Empty when the store holds a whole run (or none at all); otherwise what is wrong with it.
inline std::string StoredRunProblem(const hex::KeyValueStore& store) {
    const auto finite = [](const std::vector<float>& values) {
        for (float v : values)
            if (!std::isfinite(v)) return false;
        return true;
    };
    std::string problem;
    const auto require = [&](bool ok, const std::string& what) {
        if (!ok) problem += what + "; ";
    };
    const auto levels = StoredList<std::int32_t>(store, "ExorcismsLVS");
    const auto hitPoints = StoredList<std::int32_t>(store, "ExorcismsHPS");
    require(levels.size() == hitPoints.size(), "levels and hit points differ in length");
    for (std::int32_t level : levels)
        require(level >= 1 && level <= 9, "a segment level is " + std::to_string(level));
    for (std::int32_t hp : hitPoints)
        require(hp >= 1, "a segment has " + std::to_string(hp) + " hit points");
    const auto xs = StoredList<float>(store, "Inputs_X");
    const auto zs = StoredList<float>(store, "Inputs_Z");
    require(xs.size() == zs.size(), "path x and z differ in length");
    require(finite(xs) && finite(zs), "the path has a non-finite point");
    const auto names = StoredList<std::string>(store, "ObjNames");
    for (const char* key : {"Positions_X", "Positions_Y", "Positions_Z", "RotateY"}) {
        const auto values = StoredList<float>(store, key);
        require(values.size() == names.size(), std::string(key) + " and ObjNames differ in length");
        require(finite(values), std::string(key) + " has a non-finite value");
    }
    require(StoredList<std::int32_t>(store, "HasInitLatticeXindex").size() ==
                StoredList<std::int32_t>(store, "HasInitLatticeZindex").size(),
            "the cell lists differ in length");
    if (store.GetInt("HASLocalData", 0) == 1) {
        require(!levels.empty(), "a stored run without a body");
        require(xs.size() >= 2, "a stored run without a path");
        const float speed = store.GetFloat("SnakeSpeed", -1.0f);
        require(std::isfinite(speed) && speed > 0.0f, "the stored speed is " + std::to_string(speed));
        require(store.GetInt("HeadHP", 0) >= 1, "the stored head has no hit points");
        require(store.GetInt("GameLv", -1) >= 0, "the stored level is negative");
    }
    return problem;
}

}  // namespace hexapp::hostile
