// The strike marker counts down in the picture: the same strike photographed at its launch and
// just before its impact shows its red disc grown from a dot at the centre to the rim.
#include <glm/glm.hpp>

#include "GameShotFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/visual/Camera.h"
#include "game/Enemies/Missile.h"
#include "game/Enemies/RandomLaunchMgr.h"
#include "game/Snake/PlayerMgr.h"

namespace hexapp::rendertest {
namespace {

class StrikeMarkerShotTest : public GameShotFixture {
  protected:
    // Screen pixels (origin bottom-left) of a world point, as the scene's camera draws it.
    glm::vec2 OnScreen(const glm::vec3& world) {
        const hex::Camera* camera = game->scene().FindObjectOfType<hex::Camera>();
        const hex::CameraView view = hex::CameraView::Of(camera, hex::UiScreen::width(), hex::UiScreen::height());
        const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return (ndc * 0.5f + 0.5f) * glm::vec2(view.width, view.height);
    }
    // A square of the picture around a world point, half a side of `half` world units.
    hex::UiRect Around(const glm::vec3& world, float half) {
        const glm::vec2 middle = OnScreen(world);
        const float pixels = half * glm::length(OnScreen(world + glm::vec3(1.0f, 0.0f, 0.0f)) - middle);
        return {middle.x - pixels, middle.y - pixels, 2.0f * pixels, 2.0f * pixels};
    }
    // Of four spots halfway out from the marker's centre, between the arms of its cross (the bomb
    // and whatever scenery stands there may cover one), how many show mostly the disc's red.
    int RedSpots(const hex::Pixels& shot, const glm::vec3& centre) {
        int red = 0;
        for (const glm::vec3 offset : {glm::vec3(0.8f, 0, 0.8f), glm::vec3(-0.8f, 0, 0.8f), glm::vec3(0.8f, 0, -0.8f),
                                       glm::vec3(-0.8f, 0, -0.8f)}) {
            if (Share(shot, Around(centre + offset, 0.25f), StrongRed) > 0.6) ++red;
        }
        return red;
    }
    static bool StrongRed(std::uint32_t rgba) {
        const int r = static_cast<int>(rgba & 0xFF), g = static_cast<int>((rgba >> 8) & 0xFF),
                  b = static_cast<int>((rgba >> 16) & 0xFF);
        return r > 150 && g < 90 && b < 90;
    }
};

TEST_F(StrikeMarkerShotTest, TheMarkerFillsUpOverTheFallAndIsFullJustBeforeImpact) {
    // The snake drives straight up the screen; the strike lands beside its path, so nothing but
    // the marker changes there.
    Play(std::string(drivertest::kPassTheOpening) + "down 540 1020\nframes 1\nmove 540 700\nseconds 1\n");
    hexgame::RandomLaunchMgr& strikes = hexgame::RandomLaunchMgr::Instance();
    const hex::Transform& head = *hexgame::PlayerMgr::Instance().SnakeHead();
    const glm::vec3 aim = head.position() + head.forward() * 6.0f + head.right() * 3.5f;
    strikes.LaunchTimer = 0.0f;  // no strike of its own in the next seconds
    strikes.RandomLaunch(aim);
    ASSERT_EQ(strikes.Launchings.size(), 1u);
    Play("frames 1\n");
    const glm::vec3 centre = aim + glm::vec3(0.0f, 0.3f, 0.0f);
    const int atLaunch = RedSpots(Shot(), centre);

    // The fall lasts 2 s at level index 0: 1.9 s on, the bomb is still falling.
    Play("seconds 1.85\n");
    ASSERT_EQ(strikes.Launchings.size(), 1u) << "the strike has landed already";
    const int beforeImpact = RedSpots(Shot(), centre);
    EXPECT_EQ(atLaunch, 0) << "a dot at launch";
    EXPECT_GE(beforeImpact, 3) << "the disc fills the marker just before impact";
}

}  // namespace
}  // namespace hexapp::rendertest
