#pragma once
// The snake's recorded path: a doubly linked list of world positions, newest (the head's) first.
// Insertion at the front, append and removal at the back and stepping to either neighbour are
// constant time; nodes come from the list's own pool, so the movement step allocates nothing once
// the pool has grown to the body's length.
#include <cstddef>

#include <glm/vec3.hpp>

#include "game/Snake/PathNode.h"
#include "game/Snake/PathNodePool.h"

namespace hexgame {

class PathList {
  public:
    PathList() = default;
    PathList(const PathList&) = delete;
    PathList& operator=(const PathList&) = delete;
    PathList(PathList&& other) noexcept;
    PathList& operator=(PathList&& other) noexcept;

    PathNode* First() const { return first_; }
    PathNode* Last() const { return last_; }
    int Count() const { return count_; }
    bool Empty() const { return count_ == 0; }

    PathNode* AddFirst(const glm::vec3& value);
    PathNode* AddLast(const glm::vec3& value);
    // Removing from an empty list does nothing.
    void RemoveLast();
    void Clear();

    const PathNodePool& Pool() const { return pool_; }

  private:
    PathNodePool pool_;
    PathNode* first_ = nullptr;
    PathNode* last_ = nullptr;
    int count_ = 0;
};

}  // namespace hexgame
