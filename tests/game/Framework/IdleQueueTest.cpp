/*
 * Checks that IdleQueue gives objects back in the order they were put in, and keeps its size
 * right, while objects are taken and added in turn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Framework/IdleQueue.h"
#include "support/EngineFixture.h"

namespace hexgame {
namespace {

class IdleQueueTest : public hextest::EngineFixture {};

// A pool that never drains keeps handing out the oldest object, across its compactions.
TEST_F(IdleQueueTest, StaysFirstInFirstOutWhileItNeverDrains) {
    std::vector<hex::GameObject*> objects;
    for (int i = 0; i < 200; ++i) objects.push_back(hex::GameObject::Create("o"));
    IdleQueue queue;
    int next = 0;
    for (int i = 0; i < 5; ++i) queue.push_back(objects[static_cast<std::size_t>(next++)]);
    // Each round takes the oldest object and adds a new one, so the queue stays at five. The 5
    // objects put in first plus 195 added here use up exactly the 200 created, which keeps next
    // within the vector.
    for (int taken = 0; taken < 195; ++taken) {
        ASSERT_EQ(queue.front().Get(), objects[static_cast<std::size_t>(taken)]);
        queue.pop_front();
        queue.push_back(objects[static_cast<std::size_t>(next++)]);
        ASSERT_EQ(queue.size(), 5u);
    }
    while (!queue.empty()) queue.pop_front();
    EXPECT_EQ(queue.size(), 0u);
}

}  // namespace
}  // namespace hexgame
