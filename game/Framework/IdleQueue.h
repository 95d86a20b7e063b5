#pragma once
// First in, first out over one vector: taking from the front moves a read index instead of
// freeing memory, so a pool that cycles objects stops allocating once it has grown.
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hexgame {

class IdleQueue {
  public:
    bool empty() const { return head_ == items_.size(); }
    std::size_t size() const { return items_.size() - head_; }
    const hex::Ref<hex::GameObject>& front() const { return items_[head_]; }
    // Every waiting item, oldest first (diagnostics).
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (std::size_t i = head_; i < items_.size(); ++i)
            fn(items_[i]);
    }
    void push_back(const hex::Ref<hex::GameObject>& item) { items_.push_back(item); }
    void pop_front() {
        ++head_;
        if (head_ == items_.size()) {
            items_.clear();  // keeps the capacity
            head_ = 0;
        } else if (head_ >= kCompactAfter && head_ * 2 >= items_.size()) {
            // A pool that never drains would otherwise grow without end.
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
    }

  private:
    static constexpr std::size_t kCompactAfter = 32;
    std::vector<hex::Ref<hex::GameObject>> items_;
    std::size_t head_ = 0;
};

}  // namespace hexgame
