/*
 * Checks the camera that circles a focus point. SetFocusAngel turns the camera's placement into a
 * distance and two angles, GetLookDir turns them back into an offset, and Adsorption puts the
 * camera at a point plus that offset, looking at the point. The late tick first fits the distance
 * to the snake's highest level and then follows the focus, if there is one. One fixture places
 * cameras and goals in the scene, and a second one steps the distance by hand.
 */
#include "game/Snake/CameraMgr.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/loop/Time.h"
#include "game/Snake/PlayerMgr.h"
#include "support/EngineFixture.h"

namespace hexgame {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Compares each axis by itself, so a failure names the one that is off. The tolerance absorbs the
// rounding of the sines and cosines.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraMgrTest : public hextest::EngineFixture {
  protected:
    // The camera object as the first scene places it.
    CameraMgr& PlaceCamera(const glm::vec3& position) {
        hex::GameObject* object = hex::GameObject::Create("Main Camera");
        object->transform().SetPosition(position);
        return *object->AddComponent<CameraMgr>();
    }
    hex::Transform& PlaceGoal(const glm::vec3& position) {
        hex::GameObject* object = hex::GameObject::Create("SnakeHead");
        object->transform().SetPosition(position);
        return object->transform();
    }
};

TEST_F(CameraMgrTest, ThePlacementGivesTheAnglesAndDistancesAndGetLookDirGivesItBack) {
    struct Case {
        glm::vec3 placement;
        glm::vec3 focus;
        float distance;
        float vAngle;
        float hAngle;
    };
    const float root200 = std::sqrt(200.0f);
    // The horizontal angle is measured from +z towards +x, so a camera at -z stands at 180 degrees
    // and one at +x at 90. The vertical angle is the height over the horizontal distance: for (-5,
    // 10, -5) that is 10 over 7.07, or 54.7 degrees, and the direction -135. A camera below its
    // focus gets a negative one.
    const Case cases[] = {
        {{0, 10, -10}, {0, 0, 0}, root200, 45.0f, 180.0f},
        {{-5, 10, -5}, {0, 0, 0}, std::sqrt(150.0f), 54.73561f, -135.0f},
        {{5, 10, -5}, {0, 0, 0}, std::sqrt(150.0f), 54.73561f, 135.0f},
        {{0, 10, 10}, {0, 0, 0}, root200, 45.0f, 0.0f},
        {{7, 0, 0}, {0, 0, 0}, 7.0f, 0.0f, 90.0f},
        {{-7, 0, 0}, {0, 0, 0}, 7.0f, 0.0f, -90.0f},
        {{0, -4, 3}, {0, 0, 0}, 5.0f, -53.130102f, 0.0f},
        // Straight above: every horizontal angle is the same view; 0 is taken.
        {{0, 12, 0}, {0, 0, 0}, 12.0f, 90.0f, 0.0f},
        // Only the placement relative to the focus counts.
        {{3, 10, -7}, {3, 0, 3}, root200, 45.0f, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "placement " << c.placement.x << ", " << c.placement.y << ", " << c.placement.z);
        CameraMgr& camera = PlaceCamera(c.placement);
        camera.SetFocusAngel(c.focus);
        EXPECT_NEAR(camera.distance, c.distance, 1e-4f);
        // The base distance is what later scaling by the snake's level starts from, so it has to
        // be taken here along with the current one.
        EXPECT_EQ(camera.baseDistance, camera.distance);
        EXPECT_NEAR(camera.vAngle, c.vAngle, 1e-3f);
        EXPECT_NEAR(camera.hAngle, c.hAngle, 1e-3f);
        ExpectNear(camera.GetLookDir(), c.placement - c.focus);
        // Removed at once, so each row runs with its own camera alone in the scene.
        scene.DestroyImmediate(&camera.gameObject());
    }
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
}

TEST_F(CameraMgrTest, ACameraOnItsFocusPointIsReportedAndViewsFromTheDefaultOffset) {
    CameraMgr& camera = PlaceCamera({2, 0, 2});
    // The offset is zero and has no direction, so no angles can be derived from it. The fallback
    // offset supplies both the angles and the base distance.
    camera.SetFocusAngel({2, 0, 2});
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "gives no viewing direction"));
    EXPECT_FLOAT_EQ(camera.baseDistance, hex::Magnitude(CameraMgr::kFallbackOffset));
    ExpectNear(camera.GetLookDir(), CameraMgr::kFallbackOffset);
}

// The size step runs by hand here (the camera's own late tick is off) so the snake's highest
// level can be chosen; each frame only supplies the frame's delta time.
class CameraDistanceTest : public CameraMgrTest {
  protected:
    void SetUp() override {
        // Sides of 6 and 8 give a distance of exactly 10, which makes every scaled target easy to
        // read.
        camera = &PlaceCamera({0, 6, -8});  // base distance 10
        camera->SetFocusAngel({0, 0, 0});
        camera->SetEnabled(false);
    }
    void SizeFrames(int maxLV, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The frame has to run first: it sets the delta time that the size step then uses.
            loop.Frame(kFrame);
            camera->SetHightSlow(maxLV);
        }
    }
    CameraMgr* camera = nullptr;
};

TEST_F(CameraDistanceTest, TheTargetIsTheBaseScaledByTheHighestLevel) {
    const struct {
        int maxLV;
        float target;
    } cases[] = {{1, 8.0f}, {3, 10.0f}, {9, 16.0f}};
    // The target is the base times 0.7 plus 0.1 for each level: 10 x 0.8 = 8 at level 1, the base
    // itself at level 3 and 10 x 1.6 = 16 at level 9.
    for (const auto& c : cases) {
        // A frame moves the camera out by up to 1/60, about 0.017, so a gap of 0.001 closes in one
        // call and the step must stop on the target without passing it.
        camera->distance = c.target - 0.001f;  // within one frame's step: closed at once
        SizeFrames(c.maxLV, 1);
        EXPECT_FLOAT_EQ(camera->distance, c.target) << "level " << c.maxLV;
    }
}

TEST_F(CameraDistanceTest, ItGlidesOutAtOneUnitPerSecondAndComesInAtOnce) {
    SizeFrames(1, 1);  // from the base 10 straight in to the level-1 target
    EXPECT_FLOAT_EQ(camera->distance, 8.0f);

    // Level 2 has its target at 9. Thirty frames are half a second and cover half a unit, from 8
    // to 8.5; the next thirty arrive.
    SizeFrames(2, 30);
    EXPECT_NEAR(camera->distance, 8.5f, 1e-4f);
    SizeFrames(2, 30);
    EXPECT_NEAR(camera->distance, 9.0f, 1e-4f);
    SizeFrames(2, 1);
    EXPECT_FLOAT_EQ(camera->distance, 9.0f);  // reached, and held

    SizeFrames(1, 1);
    EXPECT_FLOAT_EQ(camera->distance, 8.0f);
}

TEST_F(CameraDistanceTest, WhileTheGameIsFrozenTheCameraDoesNotPullBack) {
    SizeFrames(1, 1);
    hex::Time::SetTimeScale(0.0f);
    // The target for level 5 is 12, so there is room to move, but with a time scale of 0 each
    // frame adds nothing to the distance.
    SizeFrames(5, 60);
    EXPECT_FLOAT_EQ(camera->distance, 8.0f);
    // The time scale is global and would otherwise stay at 0 for the tests that run later.
    hex::Time::SetTimeScale(1.0f);
}

TEST_F(CameraMgrTest, AdsorptionPlacesTheCameraAroundThePointLookingAtIt) {
    CameraMgr& camera = PlaceCamera({0, 10, -10});
    camera.SetFocusAngel({0, 0, 0});
    const glm::vec3 target{3, 0, 4};
    camera.Adsorption(target);
    const hex::Transform& t = camera.transform();
    // The offset (0, 10, -10) added to the point (3, 0, 4). The direction to the first focus is
    // kept; only the centre moves.
    ExpectNear(t.position(), {3, 10, -6});
    ExpectNear(t.forward(), hex::Normalize(target - t.position()));
    // Upright, tilted 45 degrees down.
    EXPECT_NEAR(hex::Dot(t.up(), {0, 1, 0}), std::sqrt(0.5f), 1e-4f);
}

TEST_F(CameraMgrTest, EachLateTickFollowsTheFocusAtTheDistanceForTheSnakesSize) {
    CameraMgr& camera = PlaceCamera({0, 6, -8});
    camera.SetFocusAngel({0, 0, 0});
    hex::Transform& head = PlaceGoal({0, 0, 0});
    camera.FocusGoal = &head;
    // Computed from the snake's current highest level, because the tick asks PlayerMgr for it and
    // this test does not set it.
    const float target = 10.0f * (0.7f + 0.1f * static_cast<float>(PlayerMgr::Instance().MaxLV()));

    RunFrames(1);
    head.SetPosition({5, 0, 2});  // moved after the camera's tick: followed in the next one
    // Covers both directions: a target nearer than the base is reached in the first frame, a
    // farther one only by a single frame's glide from 10.
    EXPECT_NEAR(camera.distance, std::fmin(target, 10.0f + kFrame), 1e-4f);
    // The farthest target is 16, six units out at one unit a second, so seven seconds are enough
    // for any level.
    RunFrames(7 * 60);  // long enough to glide out to the level-9 target from the base
    EXPECT_FLOAT_EQ(camera.distance, target);
    ExpectNear(camera.transform().position(), glm::vec3(5, 0, 2) + camera.GetLookDir());
    // The opposite of the placement (0, 6, -8): the angles stay the same while the distance and
    // the focus change.
    ExpectNear(camera.transform().forward(), hex::Normalize(glm::vec3(0, -6, 8)));
}

TEST_F(CameraMgrTest, WithoutAFocusTheDistanceStillAdaptsButTheCameraStaysPut) {
    CameraMgr& camera = PlaceCamera({0, 6, -8});
    camera.SetFocusAngel({0, 0, 0});
    hex::Transform& head = PlaceGoal({4, 0, 4});
    camera.SetFocusGoal(&head);
    RunFrames(1);
    ExpectNear(camera.transform().position(), glm::vec3(4, 0, 4) + camera.GetLookDir());

    hex::Destroy(&head.gameObject());  // gone at the end of this frame; then it reads as none
    // The frame in which the goal is removed. The position is read after it, so it is the place
    // where the camera was left.
    RunFrames(1);
    const glm::vec3 left = camera.transform().position();
    // A value that is no level's target, so a change of it proves that the size step still runs
    // without a focus.
    camera.distance = 3.0f;
    RunFrames(1);
    EXPECT_NE(camera.distance, 3.0f);
    ExpectNear(camera.transform().position(), left);

    // Set and cleared before any tick, so the camera must not have moved to the new goal; setting
    // a focus does not place the camera by itself.
    camera.SetFocusGoal(&PlaceGoal({9, 0, 9}));
    camera.SetFocusGoal(nullptr);
    RunFrames(1);
    ExpectNear(camera.transform().position(), left);
}

}  // namespace
}  // namespace hexgame
