#include "game/UI/ScreenPoint.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiScreen.h"
#include "engine/visual/Camera.h"

namespace hexgame {

// The camera looks along its +z with +x to the right of the screen and +y up (the renderer's
// convention), so a point's camera-space x and y over its depth give its place on the screen.
ScreenPoint ScreenPoint::Of(const glm::vec3& world) {
    const glm::vec2 size = hex::UiScreen::CanvasSize();
    ScreenPoint point{size * 0.5f, false};
    // Looked up once (the scene walk is long); again only when that camera is gone.
    static hex::Ref<hex::Camera> found;
    if (!found) found = hex::Scene::Current().FindObjectOfType<hex::Camera>();
    const hex::Camera* camera = found.Get();
    if (camera == nullptr) return point;
    const hex::Transform& eye = camera->transform();
    const glm::vec3 d = world - eye.position();
    const float x = hex::Dot(d, eye.right());
    const float y = hex::Dot(d, eye.up());
    float depth = hex::Dot(d, eye.forward());
    point.inFront = depth > 1e-3f;
    if (!point.inFront) depth = -std::max(std::fabs(depth), 1e-3f);
    const float halfHeight = std::tan(hex::Clamp(camera->fieldOfView, 1.0f, 179.0f) * 0.5f * hex::kDeg2Rad);
    const float aspect =
        static_cast<float>(hex::UiScreen::width()) / static_cast<float>(hex::UiScreen::height());
    const glm::vec2 ndc{x / (depth * halfHeight * aspect), y / (depth * halfHeight)};
    point.canvas = (ndc * 0.5f + 0.5f) * size;
    return point;
}

bool ScreenPoint::OnCanvas(const glm::vec2& canvas) {
    const glm::vec2 size = hex::UiScreen::CanvasSize();
    return canvas.x >= 0.0f && canvas.y >= 0.0f && canvas.x <= size.x && canvas.y <= size.y;
}

}  // namespace hexgame
