#pragma once
// One recorded position of the snake's path. `next` is one step further back along the body
// (toward the tail), `previous` one step nearer the head; both are null at the ends.
#include <glm/vec3.hpp>

namespace hexgame {

struct PathNode {
    glm::vec3 value{0.0f};
    PathNode* next = nullptr;
    PathNode* previous = nullptr;
};

}  // namespace hexgame
