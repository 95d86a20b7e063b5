/*
 * Checks how LocalSave keeps the game's values in a KeyValueStore, which has to be bound before
 * anything can be written. Booleans are stored as the integers 1 and 0, and lists as JSON text
 * under "target". A key read as another kind gives the caller's default, or an empty list. The
 * fixture opens a store in a new temporary folder for each test, while one test runs unbound on
 * purpose. The last two tests cover the Serialization and ListExtend helpers, which need no store.
 */
#include "game/Framework/LocalSave.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/Framework/CardType.h"
#include "game/Framework/ListExtend.h"
#include "game/Framework/RefTask.h"
#include "game/Framework/Serialization.h"
#include "support/TestPaths.h"

namespace hexgame {
namespace {

using nlohmann::json;

class LocalSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // store that did not open.
        ASSERT_TRUE(store.Open(folder.Path()));
        LocalSave::Bind(store);
    }
    void TearDown() override { LocalSave::Unbind(); }

    // Shows the stored form itself, past the list reader. json::parse throws on text that is not
    // JSON, so use it only on a key that already holds a list.
    json StoredJson(std::string_view key) const { return json::parse(store.GetString(key, "")); }

    hex::LogCapture log;
    // Declared before the store, so it is destroyed after it: the folder is still there while the
    // store shuts down.
    hextest::TempDir folder;
    hex::KeyValueStore store;
};

TEST_F(LocalSaveTest, BooleansAreOneAndZeroAndOnlyOneReadsTrue) {
    struct Case {
        const char* what;
        std::int32_t stored;
        bool defaultValue;
        bool expected;
    };
    // Each default is the opposite of the expected result, so a reader that merely fell back to
    // its default would fail every case.
    const Case cases[] = {
        {"1 is true", 1, false, true},
        {"0 is false", 0, true, false},
        {"2 is not true", 2, true, false},
        {"-1 is not true", -1, true, false},
    };
    for (const Case& c : cases) {
        LocalSave::SetInt("Flag", c.stored);
        EXPECT_EQ(LocalSave::GetBool("Flag", c.defaultValue), c.expected) << c.what;
    }
    LocalSave::SetBool("Flag", true);
    EXPECT_EQ(LocalSave::GetInt("Flag", 0), 1);
    LocalSave::SetBool("Flag", false);
    // The default of 7 tells a stored 0 from a key that is missing.
    EXPECT_EQ(LocalSave::GetInt("Flag", 7), 0);
}

TEST_F(LocalSaveTest, KeysDerivedFromValuesAreNamesOrDigits) {
    // An enum key and its name as text reach the same entry. This pair writes by enum and reads by
    // text; the next pair goes the other way.
    LocalSave::SetInt(TaskType::SignInDay, 3);
    EXPECT_EQ(LocalSave::GetInt("SignInDay", 0), 3);
    LocalSave::SetInt("BestScore", 120);
    EXPECT_EQ(LocalSave::GetInt(TaskType::BestScore, 0), 120);

    EXPECT_EQ(LocalSave::KeyOf(CardType::Income), "Income");
    EXPECT_EQ(LocalSave::KeyOf(42), "42");
    EXPECT_EQ(LocalSave::KeyOf(-7), "-7");
    // A value without a name has only its number as text.
    EXPECT_EQ(LocalSave::KeyOf(static_cast<TaskType>(99)), "99");
    EXPECT_EQ(LocalSave::KeyOf(3), "3");
    // A number used as a key becomes its digits, so 3 and "3" are one entry.
    LocalSave::SetInt(3, 5);
    EXPECT_EQ(LocalSave::GetInt("3", 0), 5);
}

TEST_F(LocalSaveTest, ListsAreStoredAsTheTargetWrapper) {
    // The element type is spelled out because a braced list gives the compiler nothing to deduce
    // it from; the vector xs further down needs no such help.
    LocalSave::SetList<std::int32_t>("Empty", {});
    EXPECT_EQ(StoredJson("Empty"), json::parse(R"({"target": []})"));
    EXPECT_TRUE(LocalSave::GetList<std::int32_t>("Empty").empty());

    LocalSave::SetList<std::string>("Names", {"a", "b"});
    EXPECT_EQ(StoredJson("Names"), json::parse(R"({"target": ["a", "b"]})"));
    EXPECT_EQ(LocalSave::GetList<std::string>("Names"), (std::vector<std::string>{"a", "b"}));

    LocalSave::SetList<std::int32_t>("Levels", {3, 1, 2});
    EXPECT_EQ(StoredJson("Levels"), json::parse(R"({"target": [3, 1, 2]})"));
    EXPECT_EQ(LocalSave::GetList<std::int32_t>("Levels"), (std::vector<std::int32_t>{3, 1, 2}));

    // Values that suffer if the text has too few digits: 0.1f has no exact binary form, and the
    // last two are very small and as large as a float can be. The lists are compared for exact
    // equality, so each float must come back unchanged.
    const std::vector<float> xs{0.1f, -2.5f, 1e-7f, std::numeric_limits<float>::max()};
    LocalSave::SetList("Inputs_X", xs);
    EXPECT_TRUE(StoredJson("Inputs_X")["target"].is_array());
    EXPECT_EQ(LocalSave::GetList<float>("Inputs_X"), xs);
}

TEST_F(LocalSaveTest, ListsOfMissingEmptyOrForeignTextAreEmpty) {
    EXPECT_TRUE(LocalSave::GetList<float>("Missing").empty());
    LocalSave::SetString("Blank", "");
    EXPECT_TRUE(LocalSave::GetList<float>("Blank").empty());
    // A missing key and a blank text are ordinary empty lists and log nothing; only text that
    // cannot be read as a list is an error, as the loop below shows.
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);

    // Four ways to be no integer list: text that is not JSON, an object without "target", a target
    // whose element has the wrong type, and a bare array without the wrapper object.
    const char* foreign[] = {"not json", R"({"items": [1]})", R"({"target": ["x"]})", "[1,2]"};
    for (const char* text : foreign) {
        log.Clear();
        LocalSave::SetString("Foreign", text);
        EXPECT_TRUE(LocalSave::GetList<std::int32_t>("Foreign").empty()) << text;
        EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "\"Foreign\" holds no list")) << text;
    }
}

TEST_F(LocalSaveTest, AKeyOfAnotherKindReadsAsTheDefault) {
    LocalSave::SetString("Gold", "lots");
    EXPECT_EQ(LocalSave::GetInt("Gold", 5), 5);
    EXPECT_FLOAT_EQ(LocalSave::GetFloat("Gold", 1.5f), 1.5f);
    LocalSave::SetFloat("SnakeSpeed", 4.4f);
    // Nothing is converted between kinds: the stored 4.4 is not cut down to 4, the default 9 comes
    // back instead.
    EXPECT_EQ(LocalSave::GetInt("SnakeSpeed", 9), 9);
    EXPECT_EQ(LocalSave::GetString("SnakeSpeed", "none"), "none");
    EXPECT_TRUE(LocalSave::GetList<float>("SnakeSpeed").empty());
}

// This and the next types describe one key each for the table below: the default its reader passes
// and a sample to write. The sample must differ from the default, or reading it back would prove
// nothing.
struct IntKey {
    std::int32_t defaultValue;
    std::int32_t written;
};
struct FloatKey {
    float defaultValue;
    float written;
};
// Needs no sample, since Check writes the opposite of the default.
struct BoolKey {
    bool defaultValue;
};
struct TextKey {
    const char* defaultValue;
    const char* written;
};
// The list kinds are empty tags: a missing list reads as empty, so there is no default to state,
// and Check supplies the samples.
struct IntList {};
struct FloatList {};
struct TextList {};
using Kind = std::variant<IntKey, FloatKey, BoolKey, TextKey, IntList, FloatList, TextList>;
struct Entry {
    std::string key;
    Kind kind;
};

// The visitor std::visit applies to an entry's kind. It needs an overload for every alternative of
// Kind; a new alternative without one does not compile.
struct Check {
    // A reference, so a Check must not outlive the entry whose key it was given.
    const std::string& key;
    void operator()(const IntKey& k) const {
        // The default has to be read before the write below, as the key must still be absent at
        // this point. The other overloads keep the same order.
        EXPECT_EQ(LocalSave::GetInt(key, k.defaultValue), k.defaultValue);
        LocalSave::SetInt(key, k.written);
        EXPECT_EQ(LocalSave::GetInt(key, k.defaultValue), k.written);
        // The key now holds an integer, so the other readers must hand back the defaults passed
        // here. The odd values -3 and "-" are used because no sample in the table equals them.
        EXPECT_FLOAT_EQ(LocalSave::GetFloat(key, -3.0f), -3.0f);
        EXPECT_EQ(LocalSave::GetString(key, "-"), "-");
    }
    void operator()(const FloatKey& k) const {
        EXPECT_EQ(LocalSave::GetFloat(key, k.defaultValue), k.defaultValue);
        LocalSave::SetFloat(key, k.written);
        EXPECT_EQ(LocalSave::GetFloat(key, k.defaultValue), k.written);
        EXPECT_EQ(LocalSave::GetInt(key, -3), -3);
    }
    void operator()(const BoolKey& k) const {
        EXPECT_EQ(LocalSave::GetBool(key, k.defaultValue), k.defaultValue);
        LocalSave::SetBool(key, !k.defaultValue);
        EXPECT_EQ(LocalSave::GetBool(key, k.defaultValue), !k.defaultValue);
        // Booleans share the integer kind, so here the integer reader does find a value. With a
        // default of true, false was written and 0 is read; with a default of false it is 1.
        EXPECT_EQ(LocalSave::GetInt(key, -3), k.defaultValue ? 0 : 1);
    }
    void operator()(const TextKey& k) const {
        EXPECT_EQ(LocalSave::GetString(key, k.defaultValue), k.defaultValue);
        LocalSave::SetString(key, k.written);
        EXPECT_EQ(LocalSave::GetString(key, k.defaultValue), k.written);
        EXPECT_EQ(LocalSave::GetInt(key, -3), -3);
    }
    void operator()(const IntList&) const { ListRoundTrip<std::int32_t>({3, 2, 1}); }
    void operator()(const FloatList&) const { ListRoundTrip<float>({1.25f, -0.5f}); }
    void operator()(const TextList&) const { ListRoundTrip<std::string>({"Tree_01", "Rock(Clone)"}); }

    template <class T>
    void ListRoundTrip(const std::vector<T>& written) const {
        EXPECT_TRUE(LocalSave::GetList<T>(key).empty());
        LocalSave::SetList(key, written);
        EXPECT_EQ(LocalSave::GetList<T>(key), written);
        // A list is stored as text, so the integer reader falls back to its default.
        EXPECT_EQ(LocalSave::GetInt(key, -3), -3);
    }
};

// Every key the game stores, with the kind and the default its reader passes. Reading an empty
// store must give the default; a value written must read back; and no kind may stand in for
// another. "HeadHP" (default: the head's maximum), "LastSignedTime" and "TolvSDK_FIRST_TIME_KEY"
// (defaults computed from the clock) take their default from the reader; a sample stands in.
TEST_F(LocalSaveTest, EveryIndexedKeyReadsItsDefaultAndKeepsItsKind) {
    // Each key may appear once only. Some are built the way keys derived from values are:
    // "UnLockItemId" + KeyOf(3) gives "UnLockItemId3", and KeyOf(TaskType::GradeNum) gives the
    // enumerator's name.
    const Entry index[] = {
        {"HASLocalData", IntKey{0, 1}},
        {"GameLv", IntKey{0, 4}},
        {"HasKill", IntKey{0, 17}},
        {"MaxLv", IntKey{1, 3}},
        {"ReachMaxLv", IntKey{0, 2}},
        {"Gold", IntKey{0, 3888}},
        {"Score", IntKey{0, 12}},
        {"BestScore", IntKey{0, 99}},
        {"Grade", IntKey{1, 2}},
        {"Enegry", IntKey{0, 19}},
        {"KillAddGold", FloatKey{0.0f, 0.2f}},
        {"KillAndCure", FloatKey{0.0f, 0.05f}},
        {"SnakeSpeed", FloatKey{4.0f, 4.4f}},
        {"HeadHP", IntKey{450, 120}},
        {"ExorcismsHPS", IntList{}},
        {"ExorcismsLVS", IntList{}},
        {"Inputs_X", FloatList{}},
        {"Inputs_Z", FloatList{}},
        {"SNAKEHHapindex", IntKey{0, 9}},
        {"ObjNames", TextList{}},
        {"Positions_X", FloatList{}},
        {"Positions_Y", FloatList{}},
        {"Positions_Z", FloatList{}},
        {"RotateY", FloatList{}},
        {"HasInitLatticeXindex", IntList{}},
        {"HasInitLatticeZindex", IntList{}},
        {"PLAYER_AD_COUNT", IntKey{0, 1}},
        {"PLAYER_INTERSTITIAL_AD_COUNT", IntKey{0, 2}},
        {"UseItemID", IntKey{0, 3}},
        {"UnLockItemId" + LocalSave::KeyOf(3), BoolKey{false}},
        {"NewItemId" + LocalSave::KeyOf(3), BoolKey{true}},
        {"NewItemId" + LocalSave::KeyOf(4), BoolKey{false}},
        {"TaskComplete" + LocalSave::KeyOf(2), BoolKey{false}},
        {LocalSave::KeyOf(TaskType::SignInDay), IntKey{0, 5}},
        {LocalSave::KeyOf(TaskType::GradeNum), IntKey{0, 2}},
        {LocalSave::KeyOf(TaskType::GameTimes), IntKey{0, 8}},
        {LocalSave::KeyOf(TaskType::ReliveTimes), IntKey{0, 1}},
        {"LastSignedTime", TextKey{"1/1/2024 12:00:00 AM", "1/2/2024 12:00:00 AM"}},
        {"OpenMusic", BoolKey{true}},
        {"OpenVirate", BoolKey{true}},
        {"TolvSDK_COUNT_MINUTE_KEY", IntKey{-1, 30}},
        {"TolvSDK_COUNT_DAY_KEY", IntKey{0, 2}},
        {"TolvSDK_FIRST_TIME_KEY", TextKey{"1/1/2024 9:30:00 AM", "1/1/2024 9:31:00 AM"}},
        {"AnalyticsServer", IntKey{0, 1}},
        {"RemoteConfigServer", IntKey{0, 1}},
    };

    for (const Entry& entry : index) {
        // Adds the key to every failure reported inside Check, whose code is the same for all
        // entries of a kind.
        SCOPED_TRACE(entry.key);
        // All entries share one store, so a key listed twice would already exist here and end the
        // test.
        ASSERT_FALSE(LocalSave::HasKey(entry.key));
        std::visit(Check{entry.key}, entry.kind);
        EXPECT_TRUE(LocalSave::HasKey(entry.key));
    }
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
}

TEST_F(LocalSaveTest, DeleteAllRemovesEveryKey) {
    LocalSave::SetInt("Gold", 5);
    LocalSave::SetList<std::string>("ObjNames", {"a"});
    LocalSave::DeleteAll();
    EXPECT_FALSE(LocalSave::HasKey("Gold"));
    EXPECT_FALSE(LocalSave::HasKey("ObjNames"));
}

TEST_F(LocalSaveTest, ABatchRolledBackLeavesThePreviousValues) {
    LocalSave::SetInt("GameLv", 1);
    ASSERT_TRUE(LocalSave::BeginBatch());
    LocalSave::SetInt("GameLv", 2);
    // The batch changes one existing key and creates one new key, because a rollback has to handle
    // both: GameLv returns to 1 and ExorcismsLVS must not exist at all.
    LocalSave::SetList<std::int32_t>("ExorcismsLVS", {2, 1});
    LocalSave::RollbackBatch();
    EXPECT_EQ(LocalSave::GetInt("GameLv", 0), 1);
    EXPECT_FALSE(LocalSave::HasKey("ExorcismsLVS"));
}

TEST(LocalSaveUnboundTest, ReadsGiveDefaultsAndWritesAreReported) {
    hex::LogCapture log;
    // The binding is static, so it is dropped here in case something earlier left one behind.
    // Reads without a store then give defaults silently, while a write that is lost logs an error.
    LocalSave::Unbind();
    EXPECT_EQ(LocalSave::GetInt("Gold", 7), 7);
    EXPECT_TRUE(LocalSave::GetBool("OpenMusic", true));
    EXPECT_TRUE(LocalSave::GetList<float>("Inputs_X").empty());
    EXPECT_FALSE(LocalSave::HasKey("Gold"));
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
    LocalSave::SetInt("Gold", 1);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "\"Gold\" is not written"));
}

TEST(SerializationTest, ADictionaryKeepsItsOrderAndPairsByPosition) {
    Serialization<std::string, std::int32_t>::Dictionary dictionary;
    // The keys are put in an order that is not alphabetical, so a container that sorts them would
    // fail the checks below.
    dictionary.Put("zeta", 1);
    dictionary.Put("alpha", 2);
    dictionary.Put("mid", 3);
    Serialization<std::string, std::int32_t> wrapper(std::move(dictionary));
    const std::string text = wrapper.ToJson();
    // Parsed values are compared rather than text, so spacing does not matter, but the order
    // within each array does.
    EXPECT_EQ(json::parse(text), json::parse(R"({"keys": ["zeta", "alpha", "mid"], "values": [1, 2, 3]})"));

    Serialization<std::string, std::int32_t> read;
    ASSERT_TRUE((Serialization<std::string, std::int32_t>::FromJson(text, read)));
    std::vector<std::string> order;
    for (const auto& [key, value] : read.ToDictionary())
        order.push_back(key + "=" + std::to_string(value));
    EXPECT_EQ(order, (std::vector<std::string>{"zeta=1", "alpha=2", "mid=3"}));

    // Three keys and one value: pairs are formed by position and stop at the shorter array, so
    // only a = 0.5 remains.
    Serialization<std::string, float> uneven;
    ASSERT_TRUE((Serialization<std::string, float>::FromJson(R"({"keys": ["a", "b", "c"], "values": [0.5]})",
                                                             uneven)));
    ASSERT_EQ(uneven.ToDictionary().size(), 1u);
    EXPECT_EQ(*uneven.ToDictionary().Find("a"), 0.5f);

    std::string error;
    // An array that is absent altogether is a failure, unlike one that is merely short, and the
    // error text has to name it.
    EXPECT_FALSE((Serialization<std::string, float>::FromJson(R"({"keys": ["a"]})", uneven, &error)));
    EXPECT_NE(error.find("values"), std::string::npos);
}

TEST(ListExtendTest, AddWhenNoNullSkipsNull) {
    int a = 1;
    int b = 2;
    std::vector<int*> list;
    ListExtend::AddWhenNoNull(list, &a);
    // The null is dropped and leaves no gap, so b directly follows a in the result.
    ListExtend::AddWhenNoNull(list, static_cast<int*>(nullptr));
    ListExtend::AddWhenNoNull(list, &b);
    EXPECT_EQ(list, (std::vector<int*>{&a, &b}));
}

}  // namespace
}  // namespace hexgame
