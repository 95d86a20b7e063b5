// The walk over every key: byte order of the keys, each value of the kind it was written as, and
// damaged rows left out with the warning a getter gives.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "support/TestPaths.h"

namespace {
using hex::KeyValueStore;

TEST(StoreWalkTest, EveryKeyInByteOrderWithTheKindItWasWrittenAs) {
    hextest::TempDir temp;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(temp.Path()));
    store.SetString("b", "text");
    store.SetFloat("a", -0.0f);
    store.SetInt("Z", -7);  // upper case sorts before lower case in byte order
    store.SetFloat("c", std::numeric_limits<float>::quiet_NaN());
    store.SetInt("b", 3);  // a later write of another kind replaces the value in its place

    const std::vector<KeyValueStore::Entry> entries = store.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "Z");
    EXPECT_EQ(std::get<std::int32_t>(entries[0].value), -7);
    EXPECT_EQ(entries[1].key, "a");
    ASSERT_TRUE(std::holds_alternative<float>(entries[1].value));
    EXPECT_TRUE(std::signbit(std::get<float>(entries[1].value))) << "the exact bits come back";
    EXPECT_EQ(entries[2].key, "b");
    EXPECT_EQ(std::get<std::int32_t>(entries[2].value), 3);
    EXPECT_EQ(entries[3].key, "c");
    EXPECT_TRUE(std::isnan(std::get<float>(entries[3].value)));
}

TEST(StoreWalkTest, DamagedRowsAreLeftOutWithAWarningAndAClosedStoreHasNoEntries) {
    hextest::TempDir temp;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(temp.Path()));
        store.SetString("Good", "yes");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((temp.Path() / "store.db").c_str(), &db), SQLITE_OK);
    for (const char* sql : {"INSERT INTO entries VALUES ('IntAsText', 0, 'abc')",
                            "INSERT INTO entries VALUES ('UnknownKind', 9, 5)",
                            "INSERT INTO entries VALUES ('FloatReal', 1, 1.5)"})
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);

    hex::LogCapture capture;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(temp.Path()));
    const std::vector<KeyValueStore::Entry> entries = store.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "Good");
    EXPECT_EQ(std::get<std::string>(entries[0].value), "yes");
    for (const char* key : {"IntAsText", "UnknownKind", "FloatReal"})
        EXPECT_TRUE(capture.Contains(hex::LogLevel::Warning, key)) << key;

    store.Close();
    EXPECT_TRUE(store.Entries().empty());
}

}  // namespace
