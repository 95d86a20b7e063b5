/*
 * Hands out path nodes from a free list threaded through `next`, adding a block only when the list
 * is empty and taking returned nodes back at its front.
 */
#include "game/Snake/PathNodePool.h"

#include <utility>

namespace hexgame {

PathNodePool::PathNodePool(PathNodePool&& other) noexcept
    : blocks_(std::move(other.blocks_)),
      free_(std::exchange(other.free_, nullptr)),
      freeCount_(std::exchange(other.freeCount_, 0)) {}

PathNodePool& PathNodePool::operator=(PathNodePool&& other) noexcept {
    if (this != &other) {
        // Frees the blocks this pool held before, so nodes taken from it must no longer be in use.
        blocks_ = std::move(other.blocks_);
        free_ = std::exchange(other.free_, nullptr);
        freeCount_ = std::exchange(other.freeCount_, 0);
    }
    return *this;
}

PathNode* PathNodePool::Take(const glm::vec3& value) {
    if (free_ == nullptr) AddBlock();
    PathNode* node = free_;
    free_ = node->next;
    --freeCount_;
    *node = PathNode{value, nullptr, nullptr};
    return node;
}

void PathNodePool::Give(PathNode* node) {
    if (node == nullptr) return;
    node->previous = nullptr;
    node->next = free_;
    free_ = node;
    ++freeCount_;
}

void PathNodePool::AddBlock() {
    blocks_.push_back(std::make_unique<PathNode[]>(kBlockSize));
    PathNode* block = blocks_.back().get();
    // Runs backwards so that the block's lowest address ends up first in the list.
    for (std::size_t i = kBlockSize; i-- > 0;)
        Give(&block[i]);
}

}  // namespace hexgame
