#pragma once
// Where a world point is drawn on the UI canvas (reference units, origin lower-left), seen
// through the scene's camera (the one the renderer draws through), at the screen's aspect. The UI uses it to
// point at things in the world: the guide at the snake's body or a strike's mark, the edge markers at enemies
// out of view.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace hexgame {

struct ScreenPoint {
    glm::vec2 canvas{0.0f};
    // False for a point behind the camera: `canvas` is then mirrored through the centre, so its
    // direction from the centre still says which way to look.
    bool inFront = false;

    // The canvas centre, not in front, when the scene has no camera.
    static ScreenPoint Of(const glm::vec3& world);
    // Whether a canvas point lies on the canvas.
    static bool OnCanvas(const glm::vec2& canvas);
};

}  // namespace hexgame
