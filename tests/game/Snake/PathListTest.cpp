#include "game/Snake/PathList.h"

#include <gtest/gtest.h>

#include <vector>

namespace hexgame {
namespace {

std::vector<float> Zs(const PathList& path) {
    std::vector<float> zs;
    for (const PathNode* node = path.First(); node != nullptr; node = node->next)
        zs.push_back(node->value.z);
    return zs;
}

std::vector<float> ZsBackward(const PathList& path) {
    std::vector<float> zs;
    for (const PathNode* node = path.Last(); node != nullptr; node = node->previous)
        zs.push_back(node->value.z);
    return zs;
}

TEST(PathListTest, KeepsTheNewestFirstAndLinksBothWays) {
    PathList path;
    path.AddLast({0, 0, 2});
    path.AddFirst({0, 0, 1});
    path.AddLast({0, 0, 3});
    path.AddFirst({0, 0, 0});
    EXPECT_EQ(path.Count(), 4);
    EXPECT_EQ(Zs(path), (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ(ZsBackward(path), (std::vector<float>{3, 2, 1, 0}));
    EXPECT_EQ(path.First()->previous, nullptr);
    EXPECT_EQ(path.Last()->next, nullptr);

    path.RemoveLast();
    path.RemoveLast();
    EXPECT_EQ(Zs(path), (std::vector<float>{0, 1}));
    EXPECT_EQ(path.Last()->next, nullptr);
    path.RemoveLast();
    path.RemoveLast();
    path.RemoveLast();  // on an empty list: nothing
    EXPECT_TRUE(path.Empty());
    EXPECT_EQ(path.First(), nullptr);
    EXPECT_EQ(path.Last(), nullptr);
}

// The movement step's pattern: one node in at the front, one out at the back. Once the pool has
// grown to the path's length it hands the same nodes round without growing again.
TEST(PathListTest, SteadyStateReusesNodesWithoutGrowing) {
    PathList path;
    for (int i = 0; i < 300; ++i)
        path.AddLast({0, 0, static_cast<float>(-i)});
    const std::size_t capacity = path.Pool().Capacity();
    for (int step = 0; step < 10000; ++step) {
        path.AddFirst({0, 0, static_cast<float>(step)});
        path.RemoveLast();
    }
    EXPECT_EQ(path.Count(), 300);
    EXPECT_EQ(path.Pool().Capacity(), capacity);
    EXPECT_EQ(path.First()->value.z, 9999.0f);

    path.Clear();
    EXPECT_EQ(path.Pool().FreeCount(), capacity);
}

TEST(PathListTest, MovingKeepsTheNodesWhereTheyAre) {
    PathList path;
    PathNode* first = path.AddFirst({0, 0, 1});
    path.AddLast({0, 0, 2});
    PathList moved(std::move(path));
    EXPECT_EQ(moved.First(), first);
    EXPECT_EQ(moved.Count(), 2);
    EXPECT_TRUE(path.Empty());  // NOLINT(bugprone-use-after-move): a moved-from path is empty
    path.AddFirst({0, 0, 5});   // and still usable
    EXPECT_EQ(path.Count(), 1);
}

}  // namespace
}  // namespace hexgame
