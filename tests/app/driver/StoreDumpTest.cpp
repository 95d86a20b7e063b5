// The store line: every key in byte order, each value as the kind it was stored as.
#include "app/driver/StoreDump.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/store/KeyValueStore.h"

namespace hexapp {
namespace {

// The keys are set out of order on purpose. The float 0.1 must print as 0.1 and not with its
// widened digits, and negative zero keeps its sign here, unlike in the state dump.
TEST(DriverStoreDumpTest, EveryKeyInOrderWithItsValueTypedAsStored) {
    hex::KeyValueStore store;
    store.OpenInMemory();
    store.SetInt("HASLocalData", 1);
    store.SetFloat("KillAddGold", 0.1f);
    store.SetFloat("Big", 3.0e38f);
    store.SetFloat("Zero", -0.0f);
    store.SetString("Inputs_X", "{\"target\":[1.5]}");
    store.SetInt("Gold", -20);
    EXPECT_EQ(StoreDump::Line(store),
              R"({"Big":3e+38,"Gold":-20,"HASLocalData":1,"Inputs_X":"{\"target\":[1.5]}","KillAddGold":0.1,)"
              R"("Zero":-0.0})");
}

// NaN and the infinities are written as strings. The invalid byte 0xFF becomes the replacement
// character U+FFFD, the bytes EF BF BD, and the line break is escaped so the output stays on one
// line.
TEST(DriverStoreDumpTest, ValuesJsonHasNoNumberForAndBrokenTextStillMakeOneLine) {
    hex::KeyValueStore store;
    store.OpenInMemory();
    store.SetFloat("a", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("b", std::numeric_limits<float>::infinity());
    store.SetFloat("c", -std::numeric_limits<float>::infinity());
    store.SetString("d", "bad \xff byte\nand a line break");
    EXPECT_EQ(StoreDump::Line(store),
              "{\"a\":\"NaN\",\"b\":\"Infinity\",\"c\":\"-Infinity\",\"d\":\"bad \xEF\xBF\xBD byte\\nand a "
              "line break\"}");
}

TEST(DriverStoreDumpTest, AnEmptyOrClosedStoreIsAnEmptyObject) {
    hex::KeyValueStore store;
    // Read before the store is opened: this must give an empty object, not a failure.
    EXPECT_EQ(StoreDump::Line(store), "{}");
    store.OpenInMemory();
    EXPECT_EQ(StoreDump::Line(store), "{}");
}

}  // namespace
}  // namespace hexapp
