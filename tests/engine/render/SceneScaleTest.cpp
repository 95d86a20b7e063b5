// The scene drawn at fewer pixels than the target and stretched over it: the same picture, at
// the scale asked, and the target left bound for what is drawn over it.
#include <gtest/gtest.h>

#include "tests/engine/render/SceneFixture.h"

namespace hextest {
namespace {

class SceneScaleTest : public SceneFixture {};

TEST_F(SceneScaleTest, AtHalfScaleTheSceneFillsTheTargetAsAtFullScale) {
    PlaceCamera({0.0f, 0.0f, -8.0f}, glm::vec3(0.0f));
    AddCube({1.8f, 0.0f, 0.0f}, hex::Color::red);
    const hex::Pixels full = Draw();
    EXPECT_EQ(renderer.stats().sceneWidth, kWidth);
    // What the full-size frame left in the target must not pass for the stretched one.
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.SetSceneScale(0.5f);
    const hex::Pixels half = Draw();
    EXPECT_EQ(renderer.stats().sceneWidth, kWidth / 2);
    EXPECT_EQ(renderer.stats().sceneHeight, kHeight / 2);
    // Away from the cube's edges (which the coarser scene blurs) both show the same.
    for (auto [x, y] : {std::pair{kWidth * 3 / 4, kHeight / 2}, {kWidth / 4, kHeight / 2}, {4, 4},
                        {kWidth - 5, kHeight - 5}}) {
        EXPECT_TRUE(At(half, x, y).Near(At(full, x, y), 8)) << x << "," << y << " " << At(half, x, y)
                                                           << " against " << At(full, x, y);
    }
    EXPECT_TRUE(At(half, kWidth / 4, kHeight / 2).Near(BackgroundRgb()));
}

// A scale that rounds to the target's own size draws straight into it.
TEST_F(SceneScaleTest, AScaleOfOneOrOutOfRangeIsHeldToTheTarget) {
    PlaceCamera({0.0f, 0.0f, -5.0f}, glm::vec3(0.0f));
    AddCube(glm::vec3(0.0f), hex::Color::red);
    for (const float share : {1.0f, 4.0f, std::numeric_limits<float>::quiet_NaN()}) {
        renderer.SetSceneScale(share);
        Draw();
        EXPECT_EQ(renderer.stats().sceneWidth, kWidth) << share;
    }
    renderer.SetSceneScale(0.0f);
    Draw();
    EXPECT_GE(renderer.stats().sceneWidth, 1);
    EXPECT_LT(renderer.stats().sceneWidth, kWidth / 10);
}

}  // namespace
}  // namespace hextest
