/*
 * Holds the integer hash map to the behaviour of std::map, then checks clearing and changing a
 * value through the pointer Find returns.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/core/IntHashMap.h"

namespace {

// Random inserts and erases over a small key range (so runs collide, wrap and shift back) checked
// against std::map after every step.
TEST(IntHashMap, AgreesWithAnOrderedMapUnderChurn) {
    hex::IntHashMap<int> map;
    std::map<std::int32_t, int> expected;
    // The fixed seed makes a failing step number repeatable.
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        // Keys run from -20 to 76, so negative ones are covered; the probe loop below visits the
        // same range, absent keys included.
        const std::int32_t key = static_cast<std::int32_t>(random() % 97) - 20;
        if (random() % 3 == 0) {
            EXPECT_EQ(map.Erase(key), expected.erase(key) == 1) << "step " << step;
        } else {
            // Like emplace, Insert must refuse a key already present and keep its old value.
            EXPECT_EQ(map.Insert(key, step), expected.emplace(key, step).second) << "step " << step;
        }
        ASSERT_EQ(map.size(), expected.size());
        for (std::int32_t probe = -20; probe < 77; ++probe) {
            const auto found = expected.find(probe);
            const int* value = map.Find(probe);
            ASSERT_EQ(value != nullptr, found != expected.end()) << "key " << probe << " step " << step;
            if (value) ASSERT_EQ(*value, found->second);
        }
    }
}

TEST(IntHashMap, ClearEmptiesAndAValueCanBeChangedInPlace) {
    hex::IntHashMap<int> map;
    // Key 32 starts with the value 2, from i = 2.
    for (int i = 0; i < 100; ++i)
        map.Insert(i * 16, i);
    *map.Find(32) = 500;
    EXPECT_EQ(*map.Find(32), 500);
    map.Clear();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.Contains(32));
    // True shows that the key counts as new after Clear.
    EXPECT_TRUE(map.Insert(32, 1));
}

}  // namespace
