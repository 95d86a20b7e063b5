#pragma once
// A first-in first-out pool of plain values: Get hands out the oldest recycled item, or a new
// default-constructed one when none waits.
#include <utility>

#include "engine/core/RingQueue.h"

namespace hexgame {

template <class T>
class Pool {
  public:
    T Get() {
        if (items.empty()) return T{};
        T item = std::move(items.front());
        items.pop_front();
        return item;
    }
    void Recycle(T item) { items.push_back(std::move(item)); }

    hex::RingQueue<T> items;
};

}  // namespace hexgame
