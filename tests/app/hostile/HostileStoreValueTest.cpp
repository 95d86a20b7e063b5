// Every key the game keeps, holding what a damaged or tampered device might hold instead of a
// saved run's value: the game starts every time, reaches its start screen, plays, saves a whole
// run, names every value it replaced, keeps the values it does not own, and writes nothing
// outside its data folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "HostileStoreFixture.h"

namespace hexapp::hostile {
namespace {

// Pairs every listed key with spoilt values and states what the game must do with each pair. The
// table gives a key's kind, use and range; the kind selects the values, and the range decides
// whether a value may stand. The parameterised test walks one key's values, has each written into
// the store through RunCase, and hands over the matching expectation. The table therefore defines
// the demand: changing a kind, use or bound there changes what the game is held to.
enum class Kind { Int, Float, Text, IntList, FloatList, TextList };

// Restored: read at start-up; a value outside [low, high] (or of another kind) is replaced, and
// the replacement is reported with the key's name. Kept: not read at start-up (meta features,
// the ad bundle's counters): whatever it holds is still there after the run.
enum class Use { Restored, Kept };

// Both bounds are inclusive and matter only for Restored keys of kind Int or Float; the list and
// Kept entries leave them at 0 because Acceptable never compares them.
struct IndexedKey {
    const char* key;
    Kind kind;
    Use use;
    double low = 0.0;
    double high = 0.0;
};

// Bounds are doubles because a double holds every int32 exactly. HasKill's limit of kIntMax - 1 is
// 2147483646, so a stored 2147483647 is refused; in float both would round to 2147483648 and it
// would pass.
constexpr double kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr double kFloatMax = std::numeric_limits<float>::max();

const std::vector<IndexedKey>& KeyIndex() {
    static const std::vector<IndexedKey> index = {
        {"HASLocalData", Kind::Int, Use::Restored, 0, 1},
        {"GameLv", Kind::Int, Use::Restored, 0, 1'000'000},
        {"HasKill", Kind::Int, Use::Restored, 0, kIntMax - 1},
        {"MaxLv", Kind::Int, Use::Restored, 0, 9},
        {"ReachMaxLv", Kind::Int, Use::Kept},                  // read when a level is won
        {"Gold", Kind::Int, Use::Restored, kIntMin, kIntMax},  // gold has no limits
        {"Score", Kind::Int, Use::Restored, 0, kIntMax},
        {"BestScore", Kind::Int, Use::Restored, 0, kIntMax},
        {"Grade", Kind::Int, Use::Restored, 1, kIntMax},
        {"Enegry", Kind::Int, Use::Restored, 0, kIntMax},
        {"KillAddGold", Kind::Float, Use::Restored, 0, kFloatMax},
        {"KillAndCure", Kind::Float, Use::Restored, 0, kFloatMax},
        {"SnakeSpeed", Kind::Float, Use::Restored, 1e-3, 1e3},
        {"HeadHP", Kind::Int, Use::Restored, 1, 400 + 9 * 50},
        {"ExorcismsHPS", Kind::IntList, Use::Restored},
        {"ExorcismsLVS", Kind::IntList, Use::Restored},
        {"Inputs_X", Kind::FloatList, Use::Restored},
        {"Inputs_Z", Kind::FloatList, Use::Restored},
        {"SNAKEHHapindex", Kind::Int, Use::Restored, 0, 9},
        {"ObjNames", Kind::TextList, Use::Restored},
        {"Positions_X", Kind::FloatList, Use::Restored},
        {"Positions_Y", Kind::FloatList, Use::Restored},
        {"Positions_Z", Kind::FloatList, Use::Restored},
        {"RotateY", Kind::FloatList, Use::Restored},
        {"HasInitLatticeXindex", Kind::IntList, Use::Restored},
        {"HasInitLatticeZindex", Kind::IntList, Use::Restored},
        {"RunSeconds", Kind::Float, Use::Restored, 0, kFloatMax},
        {"LevelSeconds", Kind::Float, Use::Restored, 0, kFloatMax},
        {"RunGold", Kind::Int, Use::Restored, 0, kIntMax},
        {"LevelGold", Kind::Int, Use::Restored, 0, kIntMax},
        {"GuideStep", Kind::Int, Use::Restored, 0, 2},
        {"PLAYER_AD_COUNT", Kind::Int, Use::Restored, 0, kIntMax},
        {"PLAYER_INTERSTITIAL_AD_COUNT", Kind::Int, Use::Restored, 0, kIntMax},
        {"UseItemID", Kind::Int, Use::Kept},
        {"UnLockItemId3", Kind::Int, Use::Kept},
        {"NewItemId3", Kind::Int, Use::Kept},
        {"TaskComplete2", Kind::Int, Use::Kept},
        {"SignInDay", Kind::Int, Use::Kept},
        {"GradeNum", Kind::Int, Use::Kept},
        {"GameTimes", Kind::Int, Use::Kept},
        {"ReliveTimes", Kind::Int, Use::Kept},
        {"LastSignedTime", Kind::Text, Use::Kept},
        {"OpenMusic", Kind::Int, Use::Kept},
        {"OpenVirate", Kind::Int, Use::Kept},
        {"TolvSDK_COUNT_MINUTE_KEY", Kind::Int, Use::Kept},
        {"TolvSDK_COUNT_DAY_KEY", Kind::Int, Use::Kept},
        {"TolvSDK_FIRST_TIME_KEY", Kind::Text, Use::Kept},
        {"AnalyticsServer", Kind::Int, Use::Kept},
        {"RemoteConfigServer", Kind::Int, Use::Kept},
    };
    return index;
}

struct Hostile {
    std::string name;
    // The type held counts as much as the number: 1.0f is stored as a float and 0 as an int, and
    // StoredAs tells them apart.
    StoredValue value;
};

// Text that is no value of the key's kind, or no list at all.
std::vector<Hostile> Malformed() {
    // For Int and Float keys these fail by type alone; for list keys the type is right and only
    // the content is wrong. Bytes needs its explicit length of 8, or the string would end at the
    // embedded zero after two bytes.
    return {
        {"EmptyText", std::string()},
        {"NotJson", std::string(R"({"target":[1,)")},
        {"Bytes", std::string("\xff\xfe\x00junk\x01", 8)},
        {"TargetNotAList", std::string(R"({"target":5})")},
        {"BareArray", std::string("[1,2]")},
        {"OtherMember", std::string(R"({"x":[]})")},
    };
}

std::vector<Hostile> HostileValuesFor(Kind kind) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::vector<Hostile> values = Malformed();
    const auto add = [&](std::initializer_list<Hostile> more) { values.insert(values.end(), more); };
    // A kind without a case here would be tested with the malformed texts only.
    switch (kind) {
        case Kind::Int:
            // Digits and Float are refused for their type, the rest by range. GameLv (0 to
            // 1000000) takes 0 and 1000, while HeadHP (1 to 850) refuses all five integers.
            add({{"Digits", std::string("12")},
                 {"Float", 1.0f},
                 {"Zero", 0},
                 {"MinusOne", -1},
                 {"Thousand", 1000},
                 {"IntMin", std::numeric_limits<std::int32_t>::min()},
                 {"IntMax", std::numeric_limits<std::int32_t>::max()}});
            break;
        case Kind::Float:
            // Huge is finite and below kFloatMax, so RunSeconds may keep it, but SnakeSpeed must
            // replace it because its limit is 1000. Zero splits the same two keys at the lower
            // end.
            add({{"Digits", std::string("4.5")},
                 {"Int", 4},
                 {"NaN", nan},
                 {"Infinity", inf},
                 {"MinusInfinity", -inf},
                 {"MinusOne", -1.0f},
                 {"Zero", 0.0f},
                 {"Huge", 1e30f}});
            break;
        case Kind::Text:
            add({{"Int", 5}, {"Float", 1.5f}, {"MillionChars", std::string(kHugeCount, 'x')}});
            break;
        case Kind::IntList:
            // Extremes holds the exact int32 limits, which still fit; BeyondInt does not. Zero and
            // Thousand are proper integers, yet a report is expected for them too, since
            // Acceptable takes no list.
            add({{"Int", 5},
                 {"Empty", Target("")},
                 {"Fraction", Target("1.5")},
                 {"TextElement", Target(R"("1")")},
                 {"Zero", Target("0")},
                 {"MinusOne", Target("-1")},
                 {"Thousand", Target("1000")},
                 {"Extremes", Target("-2147483648,2147483647")},
                 {"BeyondInt", Target("1e30")},
                 {"Million", HugeList("1")}});
            break;
        case Kind::FloatList:
            // NaN and the infinities are quoted because JSON has no number for them. 1e999 is
            // valid JSON but exceeds even a double, whereas 1e30 fits a float.
            add({{"Int", 5},
                 {"Empty", Target("")},
                 {"TextElement", Target(R"("x")")},
                 {"NaN", Target(R"("NaN")")},
                 {"Infinity", Target(R"(0,"Infinity")")},
                 {"MinusInfinity", Target(R"("-Infinity",0)")},
                 {"BeyondFloat", Target("1e999")},
                 {"Huge", Target("1e30,1e30")},
                 {"Million", HugeList("0.5")}});
            break;
        case Kind::TextList:
            add({{"Int", 5},
                 {"Empty", Target("")},
                 {"NumberElement", Target("5")},
                 {"EmptyName", Target(R"("","")")},
                 {"EscapingPath", Target(R"("../../../../../../etc/passwd","../cwd/x")")},
                 {"AbsolutePath", Target(R"("/etc/passwd","/tmp/x")")},
                 {"UnknownName", Target(R"("NoSuchThing","Scene/Main")")},
                 {"Million", HugeList(R"("Crate")")}});
            break;
    }
    return values;
}

bool StoredAs(Kind kind, const StoredValue& value) {
    switch (kind) {
        case Kind::Int:
            return std::holds_alternative<std::int32_t>(value);
        case Kind::Float:
            return std::holds_alternative<float>(value);
        // Text and all three list kinds are stored as strings, so this check cannot tell a list
        // from plain text.
        default:
            return std::holds_alternative<std::string>(value);
    }
}

// Whether the game may take the value as it is. Every spoilt list is replaced: even a well-formed
// one no longer matches the lists stored beside it.
bool Acceptable(const IndexedKey& key, const StoredValue& value) {
    // The type is settled before any range: an int 4 under a Float key is refused although 4 may
    // lie within its bounds.
    if (!StoredAs(key.kind, value)) return false;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i >= key.low && *i <= key.high;
    if (const auto* f = std::get_if<float>(&value))
        return std::isfinite(*f) && *f >= key.low && *f <= key.high;
    // Only strings get this far, and list kinds yield false.
    return key.kind == Kind::Text;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in IndexedKey's namespace;
// otherwise failures print the struct's raw bytes.
void PrintTo(const IndexedKey& key, std::ostream* out) {
    *out << key.key;
}

class HostileStoreValueTest : public HostileStoreFixture, public ::testing::WithParamInterface<IndexedKey> {};

TEST_P(HostileStoreValueTest, TheGameStartsReportsWhatItReplacedAndKeepsWhatItDoesNotOwn) {
    const IndexedKey& key = GetParam();
    for (const Hostile& hostile : HostileValuesFor(key.kind)) {
        SCOPED_TRACE(std::string(key.key) + " = " + hostile.name);
        HostileOutcome outcome;
        // For GuideStep (0 to 2), a stored 1000 sets reported to the key's name, while a stored 0
        // matches neither branch and leaves the outcome at its defaults. A Kept key expects the
        // very value written, whatever its type.
        if (key.use == Use::Kept) {
            outcome.kept.emplace_back(key.key, hostile.value);
        } else if (!Acceptable(key, hostile.value)) {
            outcome.reported = key.key;
        }
        RunCase([&](hex::KeyValueStore& store) { WriteValue(store, key.key, hostile.value); }, outcome);
    }
}

// The key becomes part of the test's name, so keys in the table must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryKey, HostileStoreValueTest, ::testing::ValuesIn(KeyIndex()),
                         [](const ::testing::TestParamInfo<IndexedKey>& info) { return info.param.key; });

}  // namespace
}  // namespace hexapp::hostile
