#pragma once
// The one light of the scene and the look it gives: a sun high above and in front of the usual
// camera (on the camera's side, a little to the right), so tops read at their authored colour and
// the faces turned to the player a little darker; a sky-to-ground hemisphere fills the shade so
// nothing goes dark. Shadows fall flat on the ground along the sun, away from the player.
#include <glm/glm.hpp>

namespace hex {

struct SceneLight {
    // Unit vector from the ground toward the sun.
    static glm::vec3 ToSun() { return glm::normalize(glm::vec3(0.35f, 1.0f, -0.55f)); }
    static constexpr glm::vec3 kSunColor{0.50f, 0.49f, 0.46f};
    static constexpr glm::vec3 kSkyAmbient{0.60f, 0.61f, 0.64f};
    static constexpr glm::vec3 kGroundAmbient{0.40f, 0.38f, 0.36f};

    // Shadows are cast onto this plane, just above the ground tiles' tops (y < 0). Only objects
    // reaching above kCasterMinTop cast one; those that do not are the ground, and show them.
    static constexpr float kShadowPlaneY = 0.01f;
    static constexpr float kCasterMinTop = 0.05f;
    static constexpr glm::vec4 kShadowColor{0.04f, 0.06f, 0.16f, 0.30f};
};

}  // namespace hex
