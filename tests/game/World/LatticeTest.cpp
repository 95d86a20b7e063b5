/*
 * Checks a grid cell on its own: it keeps its centre, creates no scene objects, and passes a
 * colour on to an outline if it has one. The outline belongs to another scene object and is
 * assigned from outside, so the cell has to cope with having none and with losing it.
 */
#include "game/World/Lattice.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace hexgame {
namespace {

class LatticeTest : public hextest::EngineFixture {};

TEST_F(LatticeTest, ANewCellHasItsCentreNoSceneryYetAndNoOutline) {
    Lattice cell({6.0f, 0.0f, 3.4641f});
    EXPECT_EQ(cell.GetPosition(), glm::vec3(6.0f, 0.0f, 3.4641f));
    EXPECT_FALSE(cell.isInit);
    EXPECT_FALSE(cell.LineRender());
    cell.SetColor(hex::Color::red);  // no outline: nothing to tint
    cell.Dispose();
    EXPECT_EQ(scene.ObjectCount(), 0u) << "a cell makes no scene objects";
}

TEST_F(LatticeTest, SetColorTintsBothEndsOfAnOutline) {
    Lattice cell({0.0f, 0.0f, 0.0f});
    hex::GameObject* holder = hex::GameObject::Create("Outline");
    hex::LineRenderer* outline = holder->AddComponent<hex::LineRenderer>();
    cell.lineRenderer = outline;
    ASSERT_EQ(cell.LineRender().Get(), outline);

    cell.SetColor(hex::Color::red);
    EXPECT_EQ(outline->startColor, hex::Color::red);
    EXPECT_EQ(outline->endColor, hex::Color::red);
}

TEST_F(LatticeTest, SetColorAfterTheOutlineIsGoneDoesNothing) {
    Lattice cell({0.0f, 0.0f, 0.0f});
    hex::GameObject* holder = hex::GameObject::Create("Outline");
    cell.lineRenderer = holder->AddComponent<hex::LineRenderer>();
    scene.Destroy(holder);
    // Destruction takes effect with the frame. After it the cell's reference reads as false, and
    // SetColor must check that before touching the renderer.
    RunFrames(1);
    EXPECT_FALSE(cell.LineRender());
    cell.SetColor(hex::Color::red);
}

}  // namespace
}  // namespace hexgame
