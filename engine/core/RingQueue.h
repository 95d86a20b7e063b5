#pragma once
// A first-in first-out queue in one ring of slots whose size is a power of two. Unlike std::deque,
// which allocates a block whenever its back crosses into a new one and frees blocks at the front,
// a queue that stays around its working size never allocates: it grows only past its peak.
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace hex {

template <class T>
class RingQueue {
  public:
    // Walks the queue from its front (the oldest item) to its back.
    template <class Queue, class Value>
    class Walker {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Walker(Queue* queue, std::size_t index) : queue_(queue), index_(index) {}
        reference operator*() const { return queue_->At(index_); }
        pointer operator->() const { return &queue_->At(index_); }
        Walker& operator++() {
            ++index_;
            return *this;
        }
        Walker operator++(int) {
            Walker before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Walker& other) const { return index_ == other.index_; }

      private:
        Queue* queue_;
        std::size_t index_;
    };
    using iterator = Walker<RingQueue, T>;
    using const_iterator = Walker<const RingQueue, const T>;

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }

    T& front() { return At(0); }
    const T& front() const { return At(0); }
    T& back() { return At(size_ - 1); }
    const T& back() const { return At(size_ - 1); }

    void push_back(T value) {
        if (size_ == slots_.size()) Grow();
        slots_[(head_ + size_) & (slots_.size() - 1)] = std::move(value);
        ++size_;
    }
    // The queue must not be empty.
    void pop_front() {
        slots_[head_] = T{};  // let go of what the item holds
        head_ = (head_ + 1) & (slots_.size() - 1);
        --size_;
    }
    // Keeps the slots for the next fill.
    void clear() {
        while (!empty())
            pop_front();
        head_ = 0;
    }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

  private:
    T& At(std::size_t index) { return slots_[(head_ + index) & (slots_.size() - 1)]; }
    const T& At(std::size_t index) const { return slots_[(head_ + index) & (slots_.size() - 1)]; }

    void Grow() {
        std::vector<T> larger(slots_.empty() ? 8 : slots_.size() * 2);
        for (std::size_t i = 0; i < size_; ++i)
            larger[i] = std::move(At(i));
        slots_ = std::move(larger);
        head_ = 0;
    }

    std::vector<T> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace hex
