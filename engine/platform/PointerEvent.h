#pragma once
// One pointer event as the desktop platform produces it: a press, a move while pressed, or a
// release, in framebuffer pixels with the origin at the lower-left corner and y up (the screen
// convention of the UI).
#include <glm/vec2.hpp>

namespace hex {

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int pointerId = 0;
    glm::vec2 position{0.0f};

    bool operator==(const PointerEvent&) const = default;
};

}  // namespace hex
