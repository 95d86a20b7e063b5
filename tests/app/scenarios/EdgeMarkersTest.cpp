// The whole game in play, with enemies out of view: the battle screen's edge markers point at
// the five nearest in their kinds' colours, the nearer more opaque, never over the HUD or the
// joystick, and not on the start screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ScenarioFixture.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/EnemyUnit.h"
#include "game/UI/EdgeMarkers.h"
#include "game/UI/ScreenPoint.h"

namespace hexapp::scenario {
namespace {

using hexgame::EdgeMarkers;
using hexgame::EnemyMgr;

// Markers are children named by their index, so Marker(2) looks for
// "Win_BattleWindow/Root/EdgeMarkers/2"; the trailing slash is part of the path.
constexpr const char* kMarkers = "Win_BattleWindow/Root/EdgeMarkers/";
// Panels no marker may overlap. Each path has to exist in the scene, since RectOf dereferences
// what it finds.
constexpr const char* kHud[] = {
    "Win_BattleWindow/Root/NeedKill", "Win_BattleWindow/Root/Gold coin limit", "Win_BattleWindow/Root/HP",
    "Win_BattleWindow/Root/progress bar BG", "Win_BattleWindow/Root/Level", "Win_BattleWindow/Root/Operating range",
};

// What is known of an enemy at the moment it is placed. The compass and offScreen values hold only
// while the head and the screen stay about where they were, so the checks follow within a frame.
struct Placed {
    float compass = 0.0f;  // seen from the head on the screen, degrees clockwise from up
    // Also serves as the enemy's identity: the distances in one placement differ, so sorted lists
    // of them can be compared.
    float distance = 0.0f;
    hexgame::HitCause shot = hexgame::HitCause::Unknown;
    bool offScreen = false;
};

// Puts enemies at known bearings around the snake's head, lets a frame pass and reads the markers
// back from the UI. A marker does not say which enemy it stands for, so the test matches it by its
// direction from the head and then checks its colour against that enemy's.
class EdgeMarkersTest : public ScenarioFixture {
  protected:
    void SetUp() override {
        // Set ahead of the base SetUp, which starts the game, so that the first-run guide does not
        // cover the battle screen.
        guideSeen = true;
        ScenarioFixture::SetUp();
        PassTheOpening();
    }

    void TearDown() override {
        // The screen's size and insets are shared static state; without the reset a test's shape
        // would carry over into the next one.
        hex::UiScreen::Reset();
        ScenarioFixture::TearDown();
    }

    // The screen inside its safe-area insets, in canvas units.
    static hex::UiRect SafeCanvas() {
        // Insets are in screen pixels, while marker rectangles are in canvas units, hence the
        // division by the scale.
        const float scale = hex::UiScreen::ScaleFactor();
        const hex::SafeInsets& in = hex::UiScreen::safeInsets();
        const glm::vec2 canvas = hex::UiScreen::CanvasSize();
        return hex::UiRect::FromMinMax({in.left / scale, in.bottom / scale},
                                       {canvas.x - in.right / scale, canvas.y - in.top / scale});
    }
    static std::string Marker(std::size_t i) { return kMarkers + std::to_string(i); }
    static hex::UiRect RectOf(const std::string& path) {
        return hex::RectTransform::Of(*Finger::FindUi(path))->CanvasRect();
    }
    static glm::vec2 HeadOnScreen() { return hexgame::ScreenPoint::Of(snake().SnakeHead()->position()).canvas; }
    // With x as the first argument, 0 is up and angles grow clockwise: (1, 0) gives 90, (-1, 0)
    // gives -90, and straight down is the seam between 180 and -180.
    static float Compass(const glm::vec2& way) { return std::atan2(way.x, way.y) * hex::kRad2Deg; }

    // Enemies at (world bearing from +z, distance) around the head, with no other enemy about.
    std::vector<Placed> PlaceEnemies(const std::vector<glm::vec2>& around) {
        EnemyMgr& enemies = EnemyMgr::Instance();
        // Clears the enemies of an earlier call, so each placement starts from none.
        enemies.Refresh();
        const glm::vec3 head = snake().SnakeHead()->position();
        std::vector<Placed> placed;
        for (const glm::vec2& a : around) {
            // For {90, 12} the sine is 1 and the cosine 0, which puts the enemy 12 units along +x
            // from the head.
            const float r = a.x * hex::kDeg2Rad;
            const glm::vec3 at = head + glm::vec3(std::sin(r), 0.0f, std::cos(r)) * a.y;
            enemies.CreatEnemyInpos(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            const hexgame::ScreenPoint point = hexgame::ScreenPoint::Of(at);
            // No kind is passed when the enemy is created, so its shot is read back from the
            // newest entry, the last in the list. An enemy behind the camera counts as out of view
            // wherever its point falls on the canvas.
            placed.push_back({Compass(point.canvas - HeadOnScreen()), a.y, enemies.Enemys.back().second->Shot(),
                              !point.inFront || !hexgame::ScreenPoint::OnCanvas(point.canvas)});
        }
        return placed;
    }
};

struct Shape {
    const char* name;
    int width;
    int height;
    hex::SafeInsets insets;
};
// The aspect ratio decides which bearings fall out of view, so the test works out the expected
// markers for each shape instead of fixing them.
const Shape kShapes[] = {
    {"16:9 phone", 1080, 1920, {}},
    {"19.5:9 phone, notch", 1170, 2532, {0, 141, 0, 102}},
    {"landscape window", 1920, 1080, {}},
};

TEST_F(EdgeMarkersTest, TheFiveNearestOutOfViewAreMarkedInTheirColoursOffTheHudInTheSafeArea) {
    // Markers show only in play, so the battle has to be running first.
    TouchAndHold();
    Seconds(0.3f);
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        // Size and insets come before PlaceEnemies, which projects onto the current canvas.
        ASSERT_TRUE(hex::UiScreen::SetSize(shape.width, shape.height));
        ASSERT_TRUE(hex::UiScreen::SetSafeInsets(shape.insets));
        // Seven around the head (straight up behind the top panels, straight down behind the
        // joystick), one beside it in view.
        const std::vector<Placed> placed =
            PlaceEnemies({{0.0f, 14.0f}, {180.0f, 13.0f}, {90.0f, 12.0f}, {270.0f, 15.0f}, {45.0f, 17.0f},
                          {225.0f, 18.0f}, {135.0f, 19.0f}, {30.0f, 1.5f}});
        // The enemy 1.5 units away is the control: it must be in view, and so must get no marker.
        ASSERT_FALSE(placed.back().offScreen);
        std::vector<float> nearest;
        for (const Placed& p : placed)
            if (p.offScreen) nearest.push_back(p.distance);
        std::sort(nearest.begin(), nearest.end());
        // With all seven far ones out of view this keeps 12, 13, 14, 15 and 17 and drops 18 and
        // 19. The minimum keeps resize from padding a shorter list with zeros.
        nearest.resize(std::min(nearest.size(), EdgeMarkers::kMost));
        ASSERT_GE(nearest.size(), 3u) << "too few enemies out of view to tell";
        // One frame is enough to update the markers and short enough that the noted directions
        // still hold.
        Frames(1);

        const hex::UiRect safe = SafeCanvas();
        std::vector<float> marked;
        for (std::size_t i = 0; i < EdgeMarkers::kMost; ++i) {
            if (!Shown(Marker(i))) continue;
            const hex::UiRect at = RectOf(Marker(i));
            EXPECT_TRUE(at.x >= safe.x && at.y >= safe.y && at.x + at.width <= safe.x + safe.width &&
                        at.y + at.height <= safe.y + safe.height)
                << "marker " << i << " leaves the safe area";
            for (const char* hud : kHud) {
                const hex::UiRect panel = RectOf(hud);
                // Strict comparisons let edges touch: a marker from x 10 to 30 beside a panel
                // starting at 30 is no overlap.
                const bool overlap = at.x < panel.x + panel.width && panel.x < at.x + at.width &&
                                     at.y < panel.y + panel.height && panel.y < at.y + at.height;
                EXPECT_FALSE(overlap) << "marker " << i << " over " << hud;
            }
            // Which enemy it points at: the one in its direction from the head.
            const float compass = Compass(at.center() - HeadOnScreen());
            const auto enemy = std::find_if(placed.begin(), placed.end(), [&](const Placed& p) {
                // DeltaAngle wraps around, so 179 and -179 are 2 degrees apart; the enemy straight
                // down lies on that seam.
                return p.offScreen && std::fabs(hex::DeltaAngle(p.compass, compass)) < 3.0f;
            });
            ASSERT_NE(enemy, placed.end()) << "marker " << i << " points at no enemy (" << compass << " degrees)";
            const hex::Color colour = Finger::FindUi(Marker(i))->GetComponent<hex::Image>()->color();
            // The expected colour comes from Tint itself, so this checks that the marker uses the
            // right enemy's kind and distance; Tint's own values are tested below.
            const hex::Color expected = EdgeMarkers::Tint(enemy->shot, enemy->distance);
            EXPECT_NEAR(colour.r, expected.r, 1e-3f);
            EXPECT_NEAR(colour.g, expected.g, 1e-3f);
            EXPECT_NEAR(colour.a, expected.a, 0.01f) << "the head moves on a frame's way (0.2 units)";
            marked.push_back(enemy->distance);
        }
        std::sort(marked.begin(), marked.end());
        // Equality catches a missing marker, one for a farther enemy, and two pointing at the same
        // enemy.
        EXPECT_EQ(marked, nearest) << "the nearest out of view, five at most";
    }
}

// Needs no running game, as Tint depends only on its arguments.
TEST(EdgeMarkerTintTest, NearerMarkersAreMoreOpaqueAndTheKindsHaveColoursOfTheirOwn) {
    using hexgame::HitCause;
    EXPECT_GT(EdgeMarkers::Tint(HitCause::Arrow, 8.0f).a, EdgeMarkers::Tint(HitCause::Arrow, 16.0f).a);
    EXPECT_FLOAT_EQ(EdgeMarkers::Tint(HitCause::Laser, 0.0f).a, EdgeMarkers::kNearAlpha);
    // Beyond the far end the opacity stops falling, so a distant enemy's marker stays at
    // kFarAlpha.
    EXPECT_FLOAT_EQ(EdgeMarkers::Tint(HitCause::Laser, 100.0f).a, EdgeMarkers::kFarAlpha);
    const hex::Color archer = EdgeMarkers::Tint(HitCause::Arrow, 10.0f);
    const hex::Color laser = EdgeMarkers::Tint(HitCause::Laser, 10.0f);
    // Both are taken at the same distance, and alpha is left out of the sum, so only the kind can
    // make the difference.
    EXPECT_GT(std::fabs(archer.r - laser.r) + std::fabs(archer.g - laser.g) + std::fabs(archer.b - laser.b), 0.5f);
}

// The same far enemy is checked before and after the battle starts, which shows that the start
// screen, not its position, hides the marker.
TEST_F(EdgeMarkersTest, NoMarkerOnTheStartScreenNorWhenEveryEnemyIsInView) {
    PlaceEnemies({{0.0f, 16.0f}});
    Frames(1);
    EXPECT_FALSE(Shown(Marker(0))) << "the start screen";
    TouchAndHold();
    Frames(1);
    EXPECT_TRUE(Shown(Marker(0)));
    // Replaces the far enemy with two close ones, so the marker just shown has to disappear again.
    PlaceEnemies({{60.0f, 2.0f}, {200.0f, 2.5f}});
    Frames(1);
    for (std::size_t i = 0; i < EdgeMarkers::kMost; ++i)
        EXPECT_FALSE(Shown(Marker(i))) << "marker " << i;
}

}  // namespace
}  // namespace hexapp::scenario
