#pragma once
// What an event-trigger listener learns about a pointer event. Positions are screen pixels with
// the origin at the lower-left corner, y up.
#include <glm/vec2.hpp>

namespace hex {

class GameObject;

struct PointerEventData {
    int pointerId = 0;                  // mouse 0, touches their platform id
    glm::vec2 position{0.0f};           // where the pointer is now
    glm::vec2 delta{0.0f};              // movement since this pointer's previous event
    glm::vec2 pressPosition{0.0f};      // where it went down
    GameObject* pressTarget = nullptr;  // the raycast target hit by the press (null if gone)
};

}  // namespace hex
