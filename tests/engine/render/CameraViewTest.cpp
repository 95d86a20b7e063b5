/*
 * Checks the view that is built from a camera and a target size by projecting known world points
 * and looking at where they land on the screen. It also covers the fallback view used without a
 * camera, and the repair of camera fields that cannot give a usable projection. Cameras are placed
 * in the fixture's scene, and the expected positions are worked out from the camera's own fields,
 * so they follow its defaults.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/CameraView.h"
#include "engine/visual/Camera.h"
#include "support/EngineFixture.h"

namespace hextest {
namespace {

class CameraViewTest : public EngineFixture {
  protected:
    hex::Camera& PlaceCamera(const glm::vec3& position, const glm::quat& rotation) {
        hex::GameObject* object = hex::GameObject::Create("camera");
        object->transform().SetPosition(position);
        object->transform().SetRotation(rotation);
        return *object->AddComponent<hex::Camera>();
    }
};

// Normalised device coordinates of a world point.
glm::vec3 Ndc(const hex::CameraView& view, const glm::vec3& world) {
    const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1.0f);
    // The perspective divide: visible points end up between -1 and 1 on each axis. It holds only
    // for points whose w is not zero, so not for the camera's own position.
    return glm::vec3(clip) / clip.w;
}

TEST_F(CameraViewTest, PointsAlongTheCameraAxesLandOnThoseSidesOfTheScreen) {
    // The game's camera: above and behind, pitched down toward +z.
    hex::Camera& camera = PlaceCamera({0.0f, 20.0f, -10.0f}, hex::Euler(63.4349f, 0.0f, 0.0f));
    const hex::CameraView view = hex::CameraView::Of(&camera, 540, 960);
    // The pitch of 63.4349 degrees is atan(20 / 10), which aims the camera from (0, 20, -10)
    // straight at the origin. That is why the origin must land in the centre below.
    EXPECT_NEAR(glm::length(view.forward - glm::normalize(glm::vec3(0.0f, -20.0f, 10.0f))), 0.0f, 1e-4f);
    const glm::vec3 centre = Ndc(view, glm::vec3(0.0f));
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
    EXPECT_GT(centre.z, -1.0f);
    EXPECT_LT(centre.z, 1.0f);
    EXPECT_GT(Ndc(view, {2.0f, 0.0f, 0.0f}).x, 0.05f) << "+x is right on the screen";
    EXPECT_GT(Ndc(view, {0.0f, 0.0f, 2.0f}).y, 0.05f) << "+z (ahead) is up on the screen";
    // The vertical field of view spans the height; the aspect the width.
    const float halfHeight = std::tan(0.5f * camera.fieldOfView * hex::kDeg2Rad);
    const glm::vec3 distance = view.position + view.forward * 10.0f;
    // At 10 units ahead the top edge is 10 * tan(fov / 2) above the axis, which must map to y = 1.
    // The right edge is 540 / 960 = 0.5625 times as far out.
    EXPECT_NEAR(Ndc(view, distance + view.up * (10.0f * halfHeight)).y, 1.0f, 1e-3f);
    EXPECT_NEAR(Ndc(view, distance + view.right * (10.0f * halfHeight * 540.0f / 960.0f)).x, 1.0f, 1e-3f);
    // Clip planes.
    EXPECT_NEAR(Ndc(view, view.position + view.forward * camera.nearClip).z, -1.0f, 1e-3f);
    // Near maps to -1 and far to 1, the OpenGL depth range; a projection made for 0 to 1 would
    // fail on the near plane.
    EXPECT_NEAR(Ndc(view, view.position + view.forward * camera.farClip).z, 1.0f, 1e-3f);
}

TEST_F(CameraViewTest, WithoutACameraTheViewLooksAtTheOriginFromAbove) {
    const hex::CameraView view = hex::CameraView::Of(nullptr, 100, 0);
    // A height of 0 would make the aspect a division by zero, so it is raised to 1.
    EXPECT_EQ(view.height, 1) << "a target without height still gives a finite view";
    EXPECT_GT(view.position.y, 0.0f);
    const glm::vec3 centre = Ndc(hex::CameraView::Of(nullptr, 100, 100), glm::vec3(0.0f));
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
}

TEST_F(CameraViewTest, CameraFieldsThatCannotStandAreLoggedAndReplaced) {
    struct Case {
        float fieldOfView, nearClip, farClip;
        const char* logged;
        float expectFov, expectNear, expectFar;
    };
    // NaN fails every comparison, so a check for values that are too small or too large would let
    // it pass. A far plane not beyond the near one becomes 500, but with near at 1000 that would
    // still be too close, so 2000 is expected.
    const Case cases[] = {
        {0.0f, 0.3f, 500.0f, "fieldOfView", 50.0f, 0.3f, 500.0f},
        {180.0f, 0.3f, 500.0f, "fieldOfView", 50.0f, 0.3f, 500.0f},
        {NAN, 0.3f, 500.0f, "fieldOfView", 50.0f, 0.3f, 500.0f},
        {60.0f, -1.0f, 500.0f, "nearClip", 60.0f, 0.3f, 500.0f},
        {60.0f, 1.0f, 0.5f, "farClip", 60.0f, 1.0f, 500.0f},
        {60.0f, 1000.0f, 900.0f, "farClip", 60.0f, 1000.0f, 2000.0f},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier case cannot satisfy this one.
        hex::LogCapture capture;
        hex::Camera& camera = PlaceCamera(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        camera.fieldOfView = c.fieldOfView;
        camera.nearClip = c.nearClip;
        camera.farClip = c.farClip;
        // Called by hand after the fields are set, as this is the step that checks them; the path
        // passed in must show up in the log.
        camera.OnFieldsRead("Scene/Test");
        EXPECT_TRUE(capture.Contains(hex::LogLevel::Error, c.logged)) << c.logged;
        EXPECT_TRUE(capture.Contains(hex::LogLevel::Error, "Scene/Test"));
        EXPECT_EQ(camera.fieldOfView, c.expectFov) << c.logged;
        EXPECT_EQ(camera.nearClip, c.expectNear) << c.logged;
        EXPECT_EQ(camera.farClip, c.expectFar) << c.logged;
    }
}

}  // namespace
}  // namespace hextest
