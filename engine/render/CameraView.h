#pragma once
// Where the frame is seen from: the matrices and axes of the scene's camera for one target size,
// worked out once per frame and shared by the scene and world-space UI passes.
//
// The camera looks along its transform's +z with its +x on the right of the screen and its +y
// up (the game steers with screen x -> world x and screen y -> world z). That view is a mirror
// of the right-handed world, so a mesh's counter-clockwise front faces wind clockwise on the
// screen: draw with glFrontFace(GL_CW) when culling back faces.
//
// `projection` is OpenGL's (clip z in [-w, w]); `forward`, `right` and `up` are unit world
// vectors of the camera (the right way to turn billboards toward it).
#include <glm/glm.hpp>

#include "engine/render/PoseBlend.h"

namespace hex {

class Camera;

struct CameraView {
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    glm::vec3 position{0.0f}, forward{0.0f, 0.0f, 1.0f}, right{1.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
    int width = 1, height = 1;  // target pixels
    PoseBlend poses;            // the moment between fixed steps the frame shows
    // The view of the scene's camera (engine/visual/Camera) drawn at the given blend, or a
    // default one above the origin when there is none.
    static CameraView Of(const Camera* camera, int width, int height, const PoseBlend& poses = {});
};

}  // namespace hex
