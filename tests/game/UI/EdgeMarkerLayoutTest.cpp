// Where the markers toward enemies out of view go: at the frame's edge on the line toward the
// enemy, pulled in before any blocked rect that lies there, nowhere when the line has no room.
#include <gtest/gtest.h>

#include <optional>

#include "game/UI/EdgeMarkerLayout.h"

namespace hexgame {
namespace {

constexpr float kHalf = 30.0f;
// A 1080 x 1920 screen, a panel across the top (y 1500 to 1920), one on the right edge (y 800
// to 1100) and the joystick at the bottom middle (x 360 to 720, y 240 to 600).
const hex::UiRect kFrame{0.0f, 0.0f, 1080.0f, 1920.0f};
const hex::UiRect kTopPanel{0.0f, 1500.0f, 1080.0f, 420.0f};
const hex::UiRect kSidePanel{900.0f, 800.0f, 180.0f, 300.0f};
const hex::UiRect kJoystick{360.0f, 240.0f, 360.0f, 360.0f};
const glm::vec2 kMiddle{540.0f, 960.0f};

bool Overlaps(const glm::vec2& centre, const hex::UiRect& r) {
    return centre.x + kHalf > r.x && centre.x - kHalf < r.x + r.width && centre.y + kHalf > r.y &&
           centre.y - kHalf < r.y + r.height;
}

TEST(EdgeMarkerLayoutTest, AMarkerSitsWhereTheLineTowardTheEnemyMeetsTheFreeEdge) {
    EdgeMarkerLayout layout;
    layout.Reset(kFrame, kHalf);
    layout.Block(kTopPanel);
    layout.Block(kSidePanel);
    layout.Block(kJoystick);
    const struct {
        const char* what;
        glm::vec2 toward;
        glm::vec2 at;
    } cases[] = {
        {"right: just left of the side panel", {3000.0f, 960.0f}, {869.0f, 960.0f}},
        {"right and up, above the side panel: the right edge", {1590.0f, 1380.0f}, {1050.0f, 1164.0f}},
        {"left and a little down", {-1000.0f, 760.0f}, {30.0f, 893.766f}},
        {"up: just below the top panel", {540.0f, 5000.0f}, {540.0f, 1469.0f}},
        {"down: under the joystick, at the bottom edge", {540.0f, -3000.0f}, {540.0f, 30.0f}},
        {"down and left: the bottom edge", {-360.0f, -1860.0f}, {243.191f, 30.0f}},
    };
    for (const auto& c : cases) {
        const std::optional<glm::vec2> at = layout.Place(kMiddle, c.toward);
        ASSERT_TRUE(at.has_value()) << c.what;
        EXPECT_NEAR(at->x, c.at.x, 0.5f) << c.what;
        EXPECT_NEAR(at->y, c.at.y, 0.5f) << c.what;
        EXPECT_FALSE(Overlaps(*at, kTopPanel)) << c.what;
        EXPECT_FALSE(Overlaps(*at, kSidePanel)) << c.what;
        EXPECT_FALSE(Overlaps(*at, kJoystick)) << c.what;
    }
}

TEST(EdgeMarkerLayoutTest, NoMarkerWithoutADirectionOrSeenFromUnderAPanel) {
    EdgeMarkerLayout layout;
    layout.Reset(kFrame, kHalf);
    layout.Block(kTopPanel);
    EXPECT_FALSE(layout.Place(kMiddle, kMiddle)) << "the enemy on the head's own point";
    EXPECT_FALSE(layout.Place({540.0f, 1600.0f}, {540.0f, 3000.0f})) << "seen from under the panel";
    layout.Block({0.0f, 0.0f, 1080.0f, 945.0f});
    EXPECT_FALSE(layout.Place(kMiddle, {540.0f, -500.0f})) << "a panel reaching closer than a marker's half";
}

TEST(EdgeMarkerLayoutTest, AResetForgetsTheBlockedRects) {
    EdgeMarkerLayout layout;
    layout.Reset(kFrame, kHalf);
    layout.Block(kTopPanel);
    layout.Reset(kFrame, kHalf);
    const std::optional<glm::vec2> at = layout.Place(kMiddle, {540.0f, 5000.0f});
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->y, 1890.0f, 0.5f);
}

}  // namespace
}  // namespace hexgame
