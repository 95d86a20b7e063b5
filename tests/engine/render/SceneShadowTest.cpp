#include <gtest/gtest.h>

#include "engine/render/FlushPacer.h"
#include "engine/render/SceneLight.h"
#include "tests/engine/render/SceneFixture.h"

namespace hextest {
namespace {

constexpr hex::Color kGround{0.8f, 0.8f, 0.8f, 1.0f};

class SceneShadowTest : public SceneFixture {
  protected:
    void AddGround() { AddMesh("plane", {0.0f, -0.04f, 0.0f}, glm::vec3(60.0f), MakeMaterial(kGround)); }
    // Where on the ground the sun throws a point at this height above it.
    static glm::vec3 ShadowOf(const glm::vec3& point) {
        const glm::vec3 toSun = hex::SceneLight::ToSun();
        glm::vec3 onGround = point - toSun * (point.y / toSun.y);
        onGround.y = 0.0f;
        return onGround;
    }
    static bool Darker(const Rgb& pixel, const Rgb& open) {
        return pixel.Brightness() < open.Brightness() * 85 / 100;
    }
};

// A ball in the air darkens the ground where the sun throws its shadow, and nowhere else: not on
// its sunny side, not just past the shadow's edge.
TEST_F(SceneShadowTest, ABlobDarkensTheGroundUnderASmallCasterAndOnlyThere) {
    constexpr float kEye = 10.0f;
    PlaceTopCamera(kEye);
    AddGround();
    const glm::vec3 ball(0.0f, 4.0f, 0.0f);
    AddMesh("sphere", ball, glm::vec3(2.0f), MakeMaterial(hex::Color::red));
    const hex::Pixels pixels = Draw();
    const glm::vec3 shadow = ShadowOf(ball);
    const Rgb open = SeenFromTop(pixels, {4.0f, 0.0f, -3.5f}, kEye);
    ASSERT_TRUE(open.Near(SeenFromTop(pixels, {-4.0f, 0.0f, -3.5f}, kEye), 2)) << "open ground is even";
    EXPECT_TRUE(Darker(SeenFromTop(pixels, shadow, kEye), open)) << SeenFromTop(pixels, shadow, kEye);
    const glm::vec3 sunnySide = ball * glm::vec3(2.0f, 0.0f, 2.0f) - shadow;
    EXPECT_TRUE(SeenFromTop(pixels, sunnySide, kEye).Near(open, 2)) << SeenFromTop(pixels, sunnySide, kEye);
    // Across the sun's path the shadow is as wide as the ball (radius 1).
    const glm::vec3 toSun = hex::SceneLight::ToSun();
    const glm::vec3 across = glm::normalize(glm::vec3(-toSun.z, 0.0f, toSun.x));
    EXPECT_TRUE(Darker(SeenFromTop(pixels, shadow + 0.7f * across, kEye), open));
    EXPECT_TRUE(SeenFromTop(pixels, shadow + 1.4f * across, kEye).Near(open, 2));
    EXPECT_EQ(renderer.stats().drawCalls, 3) << "ground, ball, blob";
}

// Shadows lie on the ground: a box standing where a ball's shadow falls keeps its colour on top,
// while the ground around it darkens.
TEST_F(SceneShadowTest, ShadowsFallOnTheGroundNotOnWhatStandsThere) {
    constexpr float kEye = 10.0f;
    PlaceTopCamera(kEye);
    AddGround();
    AddMesh("cube", glm::vec3(0.0f), glm::vec3(1.0f), MakeMaterial({0.2f, 0.5f, 0.9f, 1.0f}));
    const glm::vec3 top(0.0f, 0.5f, 0.0f);
    const Rgb unshadowedTop = SeenFromTop(Draw(), top, kEye);

    // A ball high up on the sunny side throws its shadow over the box.
    const glm::vec3 toSun = hex::SceneLight::ToSun();
    const glm::vec3 ball = toSun * (4.0f / toSun.y);
    AddMesh("sphere", ball, glm::vec3(2.0f), MakeMaterial(hex::Color::red));
    const hex::Pixels pixels = Draw();
    EXPECT_TRUE(SeenFromTop(pixels, top, kEye).Near(unshadowedTop, 2))
        << SeenFromTop(pixels, top, kEye) << " vs " << unshadowedTop;
    const Rgb open = SeenFromTop(pixels, {-4.0f, 0.0f, 3.5f}, kEye);  // away from the ball
    const glm::vec3 besideBox = 0.8f * glm::normalize(glm::vec3(toSun.x, 0.0f, toSun.z));
    EXPECT_TRUE(Darker(SeenFromTop(pixels, besideBox, kEye), open)) << SeenFromTop(pixels, besideBox, kEye);
}

// A box large on the screen casts the shadow of its own outline, corners and all, where a blob
// (an ellipse) would leave the corners lit.
TEST_F(SceneShadowTest, ALargeBoxKeepsTheCornersOfItsShadow) {
    constexpr float kEye = 30.0f;
    PlaceTopCamera(kEye);
    AddGround();
    const glm::vec3 centre(0.0f, 3.0f, 0.0f);
    AddMesh("cube", centre, glm::vec3(4.0f), MakeMaterial(hex::Color::red));
    const hex::Pixels pixels = Draw();
    const Rgb open = SeenFromTop(pixels, {8.0f, 0.0f, -8.0f}, kEye);
    // The corner of the top face farthest from the sun, and its shadow's centre.
    const glm::vec3 toSun = hex::SceneLight::ToSun();
    const glm::vec3 corner =
        centre + glm::vec3(toSun.x > 0.0f ? -2.0f : 2.0f, 2.0f, toSun.z > 0.0f ? -2.0f : 2.0f);
    const glm::vec3 topShadow = ShadowOf(centre + glm::vec3(0.0f, 2.0f, 0.0f));
    const glm::vec3 nearCorner = topShadow + 0.8f * (ShadowOf(corner) - topShadow);
    const glm::vec3 pastCorner = topShadow + 1.3f * (ShadowOf(corner) - topShadow);
    EXPECT_TRUE(Darker(SeenFromTop(pixels, nearCorner, kEye), open)) << SeenFromTop(pixels, nearCorner, kEye);
    EXPECT_TRUE(SeenFromTop(pixels, pastCorner, kEye).Near(open, 2)) << SeenFromTop(pixels, pastCorner, kEye);
}

// Only renderers that rasterize in software are handed their frame in stretches.
TEST(FlushPacer, PacesSoftwareRenderersOnly) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mali-G78", false},
        {"Adreno (TM) 640", false},
        {"WebKit WebGL", false},
        {"ANGLE (Intel, Mesa Intel(R) UHD Graphics 620, OpenGL 4.6)", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hex::FlushPacer::IsSoftware(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace hextest
