// Frames drawn between fixed steps: what the steps move is drawn on a straight line in time, a
// camera following it in LateUpdate with it, and nothing jumps across the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/FrameMotion.h"
#include "engine/render/PoseBlend.h"
#include "engine/visual/Camera.h"
#include "support/EngineFixture.h"

namespace hex {
namespace {

// Moves its object in the fixed step, as the snake's head is moved.
class StepMover : public Component {
    HEX_COMPONENT(StepMover)
  public:
    void FixedUpdate() override {
        transform().Translate(velocity * Time::deltaTime(), Space::World);
        transform().SetLocalRotation(Euler(0.0f, heading += turn, 0.0f));
    }
    glm::vec3 velocity{0.0f, 0.0f, 4.0f};
    float heading = 0.0f;
    float turn = 0.0f;  // degrees per step
};

// Sits behind and above its target after every frame, as the game's camera does.
class Follower : public Component {
    HEX_COMPONENT(Follower)
  public:
    void LateUpdate() override {
        const glm::vec3 goal = target->position();
        transform().SetPosition(goal + glm::vec3(0.0f, 10.0f, -10.0f));
        transform().LookAt(goal);
    }
    Transform* target = nullptr;
};

// Where a world point is drawn on a 1080 x 1920 screen this frame.
glm::vec2 OnScreen(const Camera& camera, const glm::vec3& world) {
    const CameraView view = CameraView::Of(&camera, 1080, 1920, PoseBlend::Now());
    const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1.0f);
    return {clip.x / clip.w * 540.0f, clip.y / clip.w * 960.0f};
}

// Makes one jump in the next fixed step, after its object's own move.
class Jumper : public Component {
    HEX_COMPONENT(Jumper)
  public:
    void FixedUpdate() override {
        if (jump) jump(transform());
        jump = nullptr;
    }
    void (*jump)(Transform&) = nullptr;
};

class PoseBlendTest : public hextest::EngineFixture {
  protected:
    StepMover& AddMover() { return *GameObject::Create("head")->AddComponent<StepMover>(); }
    Camera* AddCamera(Transform& target) {
        GameObject* eye = GameObject::Create("camera");
        eye->AddComponent<Follower>()->target = &target;
        return eye->AddComponent<Camera>();
    }
};

constexpr float kFrameRates[] = {30.0f, 60.0f, 144.0f};

// The head moves in the fixed steps and the camera after them, at most once a frame however many
// steps ran: both are drawn at the frame's own time, so the head moves the same way every frame,
// stays put on the screen, and the ground scrolls evenly under it.
TEST_F(PoseBlendTest, AStepMoverAndTheCameraOnItAreDrawnEvenlyAtEveryFrameRate) {
    for (const float rate : kFrameRates) {
        SCOPED_TRACE(rate);
        Time::Reset();
        StepMover& head = AddMover();
        head.turn = 0.5f;
        Camera* camera = AddCamera(head.transform());
        RunFrames(10, 1.0f / rate);
        FrameMotion drawn(head.transform(), camera, head.transform().position() + glm::vec3(3, 0, 2));
        FrameMotion steps(head.transform(), camera, head.transform().position() + glm::vec3(3, 0, 2),
                          FrameMotion::Poses::Step);
        const glm::vec2 headOnScreen = OnScreen(*camera, PoseBlend::Now().Position(head.transform()));
        for (int frame = 0; frame <= static_cast<int>(rate); ++frame) {
            drawn.Sample();
            steps.Sample();
            EXPECT_LT(glm::length(OnScreen(*camera, PoseBlend::Now().Position(head.transform())) - headOnScreen),
                      0.05f);
            // Never ahead of the step pose, and one step behind it at most.
            const float behind = glm::length(head.transform().position() - PoseBlend::Now().Position(head.transform()));
            EXPECT_LE(behind, 4.0f * Time::fixedDeltaTime() + 1e-4f);
            RunFrames(1, 1.0f / rate);
        }
        EXPECT_NEAR(drawn.moverMoves().front(), 4.0f / rate, 1e-3f);
        EXPECT_GT(drawn.groundMoves().front(), 1.0f);
        EXPECT_LT(drawn.LargestMoverChange(), 0.05f);
        EXPECT_LT(drawn.LargestGroundChange(), 0.05f);
        // What the frames showed before: 50 steps a second do not fit 30, 60 or 144 frames.
        EXPECT_GT(steps.LargestGroundChange(), 0.4f);
        Destroy(&head.gameObject());
        Destroy(&camera->gameObject());
        RunFrames(1);
    }
}

TEST_F(PoseBlendTest, AChildRidesWithItsBlendedParent) {
    StepMover& head = AddMover();
    GameObject* bar = GameObject::Create("bar", &head.transform());
    bar->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    RunFrames(7, 1.0f / 60.0f);
    const PoseBlend blend = PoseBlend::Now();
    ASSERT_GT(blend.alpha(), 0.0f);
    EXPECT_LT(blend.Position(head.transform()).z, head.transform().position().z);
    const glm::vec3 gap = blend.Position(bar->transform()) - blend.Position(head.transform());
    EXPECT_NEAR(gap.y, 1.0f, 1e-5f);
    EXPECT_NEAR(gap.z, 0.0f, 1e-5f);
}

// What game code, physics and dumps read stays the step pose.
TEST_F(PoseBlendTest, TheStepPoseIsWhatTheTransformReports) {
    StepMover& head = AddMover();
    RunFrames(7, 1.0f / 60.0f);  // 0.1167 s: five steps
    EXPECT_FLOAT_EQ(head.transform().position().z, 5 * 4.0f * 0.02f);
    EXPECT_NEAR(Time::stepAlpha(), (7.0f / 60.0f - 0.1f) / 0.02f, 1e-3f);
}

// Each way a transform can jump is drawn where it lands, never on the way there.
TEST_F(PoseBlendTest, AJumpIsDrawnWhereItLands) {
    struct Case {
        const char* name;
        void (*jump)(Transform&);
    };
    const Case cases[] = {
        {"far in a step", [](Transform& t) { t.SetPosition(t.position() + glm::vec3(30.0f, 0.0f, 0.0f)); }},
        {"switched off and on",
         [](Transform& t) {
             t.gameObject().SetActive(false);
             t.SetPosition(t.position() + glm::vec3(0.5f, 0.0f, 0.0f));
             t.gameObject().SetActive(true);
         }},
        {"re-parented", [](Transform& t) { t.SetParent(&GameObject::Create("holder")->transform(), true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Reset();
        StepMover& head = AddMover();
        RunFrames(5, 1.0f / 60.0f);  // four steps; the next frame runs one
        head.gameObject().AddComponent<Jumper>()->jump = c.jump;
        RunFrames(1, 1.0f / 60.0f);
        ASSERT_GT(Time::stepAlpha(), 0.0f);
        const glm::vec3 drawn = PoseBlend::Now().Position(head.transform());
        EXPECT_NEAR(glm::length(drawn - head.transform().position()), 0.0f, 1e-5f);
        Destroy(&head.gameObject());
        RunFrames(1);
    }
}

// Frame code (Update, a restore from the store) moving what the steps did not move this step
// puts it where it is drawn at once.
TEST_F(PoseBlendTest, WhatFrameCodeMovesIsDrawnWhereItStands) {
    Transform& crate = GameObject::Create("crate")->transform();
    RunFrames(5, 1.0f / 60.0f);
    crate.SetPosition({5.0f, 0.0f, 0.0f});
    RunFrames(1, 1.0f / 60.0f);
    crate.SetPosition({5.5f, 0.0f, 0.0f});
    ASSERT_GT(Time::stepAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(PoseBlend::Now().Position(crate).x, 5.5f);
}

}  // namespace
}  // namespace hex
