/*
 * Links nodes taken from the pool into a list with two ends and a count, and gives them back on
 * removal. An empty list has both ends null and a count of 0; a single node is both first and
 * last.
 */
#include "game/Snake/PathList.h"

#include <utility>

namespace hexgame {

// The pool moves along with the nodes taken from it, and the source is left as an empty list.
PathList::PathList(PathList&& other) noexcept
    : pool_(std::move(other.pool_)),
      first_(std::exchange(other.first_, nullptr)),
      last_(std::exchange(other.last_, nullptr)),
      count_(std::exchange(other.count_, 0)) {}

PathList& PathList::operator=(PathList&& other) noexcept {
    if (this != &other) {
        pool_ = std::move(other.pool_);
        first_ = std::exchange(other.first_, nullptr);
        last_ = std::exchange(other.last_, nullptr);
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

PathNode* PathList::AddFirst(const glm::vec3& value) {
    PathNode* node = pool_.Take(value);
    // Only the forward link is set, so the pool must hand out nodes whose links are null.
    node->next = first_;
    if (first_ != nullptr) first_->previous = node;
    first_ = node;
    if (last_ == nullptr) last_ = node;
    ++count_;
    return node;
}

PathNode* PathList::AddLast(const glm::vec3& value) {
    PathNode* node = pool_.Take(value);
    node->previous = last_;
    if (last_ != nullptr) last_->next = node;
    last_ = node;
    if (first_ == nullptr) first_ = node;
    ++count_;
    return node;
}

void PathList::RemoveLast() {
    PathNode* node = last_;
    if (node == nullptr) return;
    last_ = node->previous;
    if (last_ != nullptr) {
        last_->next = nullptr;
    } else {
        first_ = nullptr;
    }
    --count_;
    // Given back last, once its back link has been read and no neighbour or end points to it.
    pool_.Give(node);
}

void PathList::Clear() {
    while (last_ != nullptr)
        RemoveLast();
}

}  // namespace hexgame
