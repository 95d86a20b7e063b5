#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/RingQueue.h"

namespace {

// Random pushes and pops (the ring wraps and grows while wrapped) must keep the order a deque keeps.
TEST(RingQueue, KeepsFirstInFirstOutOrderThroughWrapsAndGrowth) {
    hex::RingQueue<int> queue;
    std::deque<int> expected;
    std::mt19937 random(5);
    for (int step = 0; step < 20000; ++step) {
        // Drifts up, then down, so the ring grows with its head anywhere and empties again.
        const bool push = expected.empty() || random() % 100 < (step < 10000 ? 60u : 40u);
        if (push) {
            queue.push_back(step);
            expected.push_back(step);
        } else {
            ASSERT_EQ(queue.front(), expected.front()) << "step " << step;
            queue.pop_front();
            expected.pop_front();
        }
        ASSERT_EQ(queue.size(), expected.size());
        if (!expected.empty()) ASSERT_EQ(queue.back(), expected.back());
    }
    EXPECT_TRUE(std::equal(queue.begin(), queue.end(), expected.begin(), expected.end()));
}

TEST(RingQueue, LetsGoOfPoppedAndClearedItems) {
    hex::RingQueue<std::shared_ptr<int>> queue;
    const auto held = std::make_shared<int>(1);
    queue.push_back(held);
    queue.push_back(held);
    queue.pop_front();
    EXPECT_EQ(held.use_count(), 2);
    queue.clear();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_TRUE(queue.empty());
    queue.push_back(held);
    EXPECT_EQ(*queue.front(), 1);
}

}  // namespace
