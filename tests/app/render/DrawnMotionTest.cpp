// The snake as frames draw it: at a steady speed the head moves the same distance every frame and
// the ground under the following camera scrolls evenly, at 30, 60 and 144 frames a second,
// although the game moves in 50 fixed steps a second. The step poses the game reports stay its
// own.
#include <fmt/format.h>

#include "GameShotFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/FrameMotion.h"
#include "engine/visual/Camera.h"
#include "game/Snake/CameraMgr.h"
#include "game/Snake/PlayerMgr.h"

namespace hexapp::rendertest {
namespace {

class DrawnMotionTest : public GameShotFixture {};

TEST_F(DrawnMotionTest, TheSnakeAndTheGroundMoveEvenlyFromFrameToFrame) {
    // The finger held still: the snake runs straight at its speed.
    Play(std::string(drivertest::kPassTheOpening) + "down 540 1020\nframes 1\nmove 540 1300\nseconds 1\n");
    const hex::Transform* head = hexgame::PlayerMgr::Instance().SnakeHead();
    ASSERT_NE(head, nullptr);
    const hex::Camera* camera =
        hexgame::CameraMgr::Instance().m_trans->gameObject().GetComponent<hex::Camera>();
    ASSERT_NE(camera, nullptr);
    for (const float rate : {30.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(fmt::format("{} frames a second", rate));
        game->Frame(1.0f / rate);
        const glm::vec3 ground = head->position() + glm::vec3(2.0f, 0.0f, 0.0f);
        hex::FrameMotion drawn(*head, camera, ground);
        hex::FrameMotion steps(*head, camera, ground, hex::FrameMotion::Poses::Step);
        const glm::vec3 start = head->position();
        for (int frame = 0; frame <= static_cast<int>(rate / 2); ++frame) {
            drawn.Sample();
            steps.Sample();
            game->Frame(1.0f / rate);
        }
        ASSERT_GT(glm::length(head->position() - start), 1.0f) << "the snake runs";
        EXPECT_LT(drawn.LargestMoverChange(), 0.05f);
        EXPECT_LT(drawn.LargestGroundChange(), 0.05f);
        EXPECT_GT(steps.LargestGroundChange(), 0.4f) << "the step poses alone stutter";
    }
}

}  // namespace
}  // namespace hexapp::rendertest
