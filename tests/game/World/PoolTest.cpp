/*
 * Checks that a pool of plain values returns items in the order they were recycled, and a
 * default-constructed one when empty.
 */
#include "game/World/Pool.h"

#include <gtest/gtest.h>

#include <vector>

namespace hexgame {
namespace {

TEST(PoolTest, GetsTheOldestItemOrADefaultOne) {
    Pool<std::vector<int>> pool;
    EXPECT_TRUE(pool.Get().empty());
    pool.Recycle({1});
    pool.Recycle({2, 2});
    EXPECT_EQ(pool.Get(), std::vector<int>{1});
    EXPECT_EQ(pool.Get(), (std::vector<int>{2, 2}));
    EXPECT_TRUE(pool.Get().empty());
}

}  // namespace
}  // namespace hexgame
