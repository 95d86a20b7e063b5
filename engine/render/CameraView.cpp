#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/visual/Camera.h"

namespace hex {
namespace {

// Without a camera: the game's usual placement, above and behind the origin, looking at it.
constexpr glm::vec3 kDefaultPosition{0.0f, 20.0f, -10.0f};

CameraView Build(const glm::vec3& position, const glm::quat& rotation, float fieldOfView, float nearClip,
                 float farClip, int width, int height) {
    CameraView v;
    v.width = std::max(width, 1);
    v.height = std::max(height, 1);
    v.position = position;
    v.forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    v.right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    v.up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // Eye space: x along right, y along up, and GL's eye looks down -z, so -forward.
    v.view = glm::mat4(1.0f);
    for (int c = 0; c < 3; ++c) {
        v.view[c][0] = v.right[c];
        v.view[c][1] = v.up[c];
        v.view[c][2] = -v.forward[c];
    }
    v.view[3] = glm::vec4(-Dot(v.right, position), -Dot(v.up, position), Dot(v.forward, position), 1.0f);
    const float aspect = static_cast<float>(v.width) / static_cast<float>(v.height);
    v.projection = glm::perspective(fieldOfView * kDeg2Rad, aspect, nearClip, farClip);
    v.viewProjection = v.projection * v.view;
    return v;
}

}  // namespace

CameraView CameraView::Of(const Camera* camera, int width, int height, const PoseBlend& poses) {
    CameraView view;
    if (!camera) {
        view = Build(kDefaultPosition, LookRotation(-kDefaultPosition), Camera::kDefaultFieldOfView,
                     Camera::kDefaultNearClip, Camera::kDefaultFarClip, width, height);
    } else {
        const Transform& t = camera->transform();
        // Fields set from code are not repaired by the template check; keep the projection finite.
        const float fov = Clamp(camera->fieldOfView, 1.0f, 179.0f);
        const float nearClip = std::max(camera->nearClip, 1e-3f);
        const float farClip = std::max(camera->farClip, nearClip * 2.0f);
        view = Build(poses.Position(t), glm::normalize(poses.Rotation(t)), fov, nearClip, farClip, width, height);
    }
    view.poses = poses;
    return view;
}

}  // namespace hex
