#pragma once
// Recycles the nodes of one path. Nodes are carved from fixed blocks that are never freed while
// the pool lives, so a node's address stays valid while it is in use and the path's steady state
// (one node in at the head, one or more out at the tail per step) allocates nothing: only
// growing past every node ever used adds a block.
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "game/Snake/PathNode.h"

namespace hexgame {

class PathNodePool {
  public:
    static constexpr std::size_t kBlockSize = 256;

    PathNodePool() = default;
    PathNodePool(const PathNodePool&) = delete;
    PathNodePool& operator=(const PathNodePool&) = delete;
    PathNodePool(PathNodePool&& other) noexcept;
    PathNodePool& operator=(PathNodePool&& other) noexcept;

    // A node holding value, unlinked.
    PathNode* Take(const glm::vec3& value);
    // The node goes back to the free list; it must not be used afterwards.
    void Give(PathNode* node);

    // Nodes ever carved, and of those the ones waiting in the free list.
    std::size_t Capacity() const { return blocks_.size() * kBlockSize; }
    std::size_t FreeCount() const { return freeCount_; }

  private:
    void AddBlock();

    std::vector<std::unique_ptr<PathNode[]>> blocks_;
    PathNode* free_ = nullptr;  // singly linked through `next`
    std::size_t freeCount_ = 0;
};

}  // namespace hexgame
