#pragma once
// One recorded position of the snake's path. `next` is one step further back along the body
// (toward the tail), `previous` one step nearer the head; both are null at the ends.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace hexgame {

struct PathNode {
    glm::vec3 value{0.0f};
    PathNode* next = nullptr;
    PathNode* previous = nullptr;
    // The heading of a segment placed here (Torso::Moveto), kept once worked out: a node's value
    // and its neighbour nearer the head never change while it is on the path.
    glm::quat heading{1.0f, 0.0f, 0.0f, 0.0f};
    bool headingKnown = false;
};

}  // namespace hexgame
