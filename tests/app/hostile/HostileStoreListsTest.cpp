// The lists of a saved run that belong together (levels and hit points, path x and z, the five
// map lists, the two cell lists) no longer matching, or all of them grown to a million entries:
// the game starts, reports the mismatch with the keys' names and saves a whole run again.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "HostileStoreFixture.h"

namespace hexapp::hostile {
namespace {

using Spoil = std::function<void(hex::KeyValueStore&)>;

template <class T>
Spoil Grow(const char* key) {
    return [key](hex::KeyValueStore& store) {
        std::vector<T> list = StoredList<T>(store, key);
        list.push_back(list.back());
        store.SetString(key, hex::EncodeTargetList(list));
    };
}

template <class T>
Spoil Shrink(const char* key) {
    return [key](hex::KeyValueStore& store) {
        std::vector<T> list = StoredList<T>(store, key);
        list.pop_back();
        store.SetString(key, hex::EncodeTargetList(list));
    };
}

Spoil Empty(const char* key) {
    return [key](hex::KeyValueStore& store) { store.SetString(key, Target("")); };
}

// Every key of the group holds a million copies of the element.
Spoil Million(std::vector<std::pair<const char*, std::string>> keys) {
    return [keys](hex::KeyValueStore& store) {
        for (const auto& [key, element] : keys)
            store.SetString(key, HugeList(element));
    };
}

struct ListCase {
    const char* name;
    Spoil spoil;
    const char* reported;
};

const std::vector<ListCase>& ListCases() {
    static const std::vector<ListCase> cases = {
        {"MoreLevelsThanHitPoints", Grow<std::int32_t>("ExorcismsLVS"), "ExorcismsHPS"},
        {"MoreHitPointsThanLevels", Grow<std::int32_t>("ExorcismsHPS"), "ExorcismsLVS"},
        {"LevelsWithoutHitPoints", Empty("ExorcismsHPS"), "ExorcismsLVS"},
        {"HitPointsWithoutLevels", Empty("ExorcismsLVS"), "ExorcismsHPS"},
        {"MoreXThanZ", Grow<float>("Inputs_X"), "Inputs_Z"},
        {"FewerZThanX", Shrink<float>("Inputs_Z"), "Inputs_X"},
        {"ZWithoutX", Empty("Inputs_X"), "Inputs_Z"},
        {"MoreNamesThanPositions", Grow<std::string>("ObjNames"), "Positions_X"},
        {"FewerY", Shrink<float>("Positions_Y"), "Positions_Y"},
        {"NoRotations", Empty("RotateY"), "RotateY"},
        {"PositionsWithoutNames", Empty("ObjNames"), "ObjNames"},
        {"MoreCellColumnsThanRows", Grow<std::int32_t>("HasInitLatticeXindex"), "HasInitLatticeZindex"},
        {"CellColumnsWithoutRows", Empty("HasInitLatticeZindex"), "HasInitLatticeXindex"},
        {"AMillionSegments", Million({{"ExorcismsLVS", "1"}, {"ExorcismsHPS", "10"}}),
         "ExorcismsLVS has 1000000 segments"},
        // All at one point, too: the path gives no heading.
        {"AMillionPathPoints", Million({{"Inputs_X", "0.5"}, {"Inputs_Z", "0.5"}}), "has 1000000 points"},
        // All in one cell, away from the head (near ones would all be built).
        {"AMillionMapObjects",
         Million({{"ObjNames", R"("Crate")"},
                  {"Positions_X", "500.5"},
                  {"Positions_Y", "0"},
                  {"Positions_Z", "500.5"},
                  {"RotateY", "0"}}),
         "map entries (ObjNames) crowd into cells"},
        {"AMillionCells", Million({{"HasInitLatticeXindex", "1"}, {"HasInitLatticeZindex", "1"}}), ""},
    };
    return cases;
}

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

class HostileStoreListsTest : public HostileStoreFixture, public ::testing::WithParamInterface<ListCase> {};

TEST_P(HostileStoreListsTest, TheMismatchIsReportedAndTheNextSaveIsWhole) {
    RunCase(GetParam().spoil, {GetParam().reported, {}});
}

INSTANTIATE_TEST_SUITE_P(RunLists, HostileStoreListsTest, ::testing::ValuesIn(ListCases()),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

}  // namespace
}  // namespace hexapp::hostile
