/*
 * Checks the UI layout arithmetic by setting anchors, pivots, sizes and offsets on live nodes and
 * comparing the resulting rectangles with hand-computed ones. Canvas rectangles are in reference
 * units and screen rectangles in pixels, both with y growing upwards from the lower-left corner,
 * so a rect's x and y name its lower-left corner. Most tests hang a child on the centred panel,
 * whose edges give the round numbers in the expectations. The screen size and safe insets are
 * static state of UiScreen, shared by all nodes; the fixture resets them around each test, so a
 * test may leave them changed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "tests/engine/ui/UiFixture.h"

namespace hex::uitest {
namespace {

// Compares the sides one by one with a small tolerance, because scaling and centring leave float
// rounding. The checks do not stop at the first mismatch, so a failure shows all the sides that
// are off.
void ExpectRect(const UiRect& actual, const UiRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class UiLayoutTest : public UiFixture {
  protected:
    // A 400 x 200 panel centred on the canvas: it spans x 340..740, y 860..1060.
    RectTransform& Panel() {
        GameObject* panel = Box(Layer(UiLayer::Normal), "Panel", {0, 0}, {400, 200}, false);
        return *panel->GetComponent<RectTransform>();
    }
};

// One child of the panel: the layout inputs and the canvas rectangle they must give.
struct RectCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect expected;  // canvas units
};

TEST_F(UiLayoutTest, ChildRectFollowsAnchorsPivotAndAnchoredPosition) {
    // The anchors pick a region of the parent, sizeDelta is added to that region's size, and the
    // pivot is placed at the anchor point plus the offset. In the first case the anchor is the
    // panel's centre (540, 960), so the pivot lands on (550, 980), and half of 100 x 50 back from
    // there is (500, 955). In the stretched case the region is the whole 400 x 200, and the
    // negative delta shrinks it to 380 x 160.
    const RectCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {500, 955, 100, 50}},
        {"stretched with an inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {350, 880, 380, 160}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 30}, {345, 865, 30, 30}},
        {"upper-right pivot at the upper-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {50, 20},
         {690, 1040, 50, 20}},
        {"horizontal band at the left-anchored pivot",
         {0, .5f},
         {1, .5f},
         {0, .5f},
         {0, 0},
         {0, 10},
         {340, 955, 400, 10}},
    };
    RectTransform& panel = Panel();
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* child = GameObject::Create("Child", &panel.transform());
        RectTransform* rt = child->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rt->CanvasRect(), c.expected);
        // The local rect starts at minus the pivot's share of the size: a centred pivot on a width
        // of 100 gives -50, a pivot at the left edge gives 0.
        EXPECT_NEAR(rt->rect().x, -c.pivot.x * c.expected.width, 1e-3f) << "rect() is relative to the pivot";
    }
}

// The factor is the smaller ratio of the layout area to the reference: the whole 1080 x 1920
// layout fits every screen, unstretched.
TEST_F(UiLayoutTest, ScreenScaleFitsTheReferenceLayoutAndStretchedNodesCoverTheScreen) {
    struct ScreenCase {
        int width, height;
        float scale;
    };
    // For 1536 x 2048 the ratios are 1.422 for the width and 1.067 for the height, and the smaller
    // one wins. For 2160 x 1920 the width counted is the 1440 column, three quarters of the
    // height, so the ratios are 1.333 and 1.
    const ScreenCase cases[] = {
        {1080, 1920, 1.0f},
        {540, 960, 0.5f},
        {1080, 2400, 1.0f},  // taller phone: the width decides, the canvas is taller
        {1170, 2532, 1170.0f / 1080.0f},
        {1536, 2048, 2048.0f / 1920.0f},  // 4:3 tablet: the height decides, the canvas is wider
        {2160, 1920, 1.0f},               // wider than 3:4: the layout column is 1440 wide
    };
    // Both nodes are made once, before the first resize, so each case also proves that existing
    // nodes follow a new screen size.
    GameObject* full = GameObject::Create("Full", &Layer(UiLayer::Normal));
    full->AddComponent<RectTransform>()->Stretch();
    RectTransform& panel = Panel();
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        ASSERT_TRUE(UiScreen::SetSize(c.width, c.height));
        EXPECT_NEAR(UiScreen::ScaleFactor(), c.scale, 1e-4f);
        ExpectRect(full->GetComponent<RectTransform>()->ScreenRect(),
                   {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
        // The fixed-size panel keeps its reference size, scaled, centred on the screen.
        const UiRect screen = panel.ScreenRect();
        // One factor applies to both axes: at 1170 x 2532 the panel is about 433.3 x 216.7 pixels.
        EXPECT_NEAR(screen.width, 400 * c.scale, 1e-2f);
        EXPECT_NEAR(screen.height, 200 * c.scale, 1e-2f) << "not stretched";
        EXPECT_NEAR(screen.center().x, c.width * 0.5f, 1e-2f);
        // The layout area in canvas units never falls below the reference size; the axis that did
        // not decide the factor gets the surplus, such as 2400 units of height on the 1080 x 2400
        // screen.
        const UiRect area = UiScreen::LayoutArea();
        EXPECT_GE(area.width, 1080.0f - 1e-2f);
        EXPECT_GE(area.height, 1920.0f - 1e-2f);
        // The two conversions must undo each other, whatever the factor of the case.
        const glm::vec2 units = UiScreen::ScreenToCanvas({100, 300});
        EXPECT_NEAR(UiScreen::CanvasToScreen(units).y, 300, 1e-3f);
    }
}

// A node with "area": "layout" covers the notch-free part of the screen (a centred column on a
// landscape screen), one with "screen" the whole screen even under it; both follow a resize.
TEST_F(UiLayoutTest, AreaNodesCoverTheLayoutAreaOrTheWholeScreen) {
    // The screen-area node is a child of the layout-area node on purpose: it must reach past its
    // parent's rectangle to the screen's edges. The corner node is an ordinary anchored child and
    // shows that normal anchoring works against the fitted parent.
    GameObject* root = GameObject::Create("Root", &Layer(UiLayer::Normal));
    RectTransform* fitted = root->AddComponent<RectTransform>();
    fitted->SetArea(RectArea::Layout);
    GameObject* touch = GameObject::Create("Touch", &root->transform());
    RectTransform* whole = touch->AddComponent<RectTransform>();
    whole->SetArea(RectArea::Screen);
    GameObject* corner = GameObject::Create("Corner", &root->transform());
    RectTransform* topLeft = corner->AddComponent<RectTransform>();
    topLeft->SetAnchors({0, 1}, {0, 1});
    topLeft->SetPivot({0, 1});
    topLeft->SetSizeDelta({100, 100});

    struct Case {
        const char* what;
        int width, height;
        SafeInsets insets;
        UiRect layoutPixels;
    };
    // The second inset comes off the top and the fourth off the bottom: 2532 - 141 - 102 leaves
    // 2289, starting at y 102. What remains is then narrowed to three quarters of its height if it
    // is wider than that. On the sideways phone 2250 x 1107 remains, the column is 1107 * 0.75 =
    // 830.25 wide, and it starts at 141 + (2250 - 830.25) / 2 = 850.875.
    const Case cases[] = {
        {"a phone with a notch and a home bar", 1170, 2532, {0, 141, 0, 102}, {0, 102, 1170, 2289}},
        {"a landscape window", 1920, 1080, {}, {555, 0, 810, 1080}},
        {"a phone on its side, notch to the left",
         2532,
         1170,
         {141, 0, 141, 63},
         {850.875f, 63, 830.25f, 1107}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(UiScreen::SetSize(c.width, c.height));
        ASSERT_TRUE(UiScreen::SetSafeInsets(c.insets));
        ExpectRect(UiScreen::LayoutAreaPixels(), c.layoutPixels);
        ExpectRect(fitted->ScreenRect(), c.layoutPixels);
        ExpectRect(whole->ScreenRect(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
        const UiRect r = topLeft->ScreenRect();
        EXPECT_NEAR(r.x, c.layoutPixels.x, 1e-2f) << "corners sit at the layout area's corners";
        // y grows upwards, so the top edge is y plus the height.
        EXPECT_NEAR(r.y + r.height, c.layoutPixels.y + c.layoutPixels.height, 1e-2f);
    }
    // A window that scales in (its open animation) carries its layout-area node with it.
    GameObject* window = GameObject::Create("Window", &Layer(UiLayer::Normal));
    window->AddComponent<RectTransform>()->Stretch();
    window->transform().SetLocalScale(glm::vec3(0.5f));
    GameObject* content = GameObject::Create("Content", &window->transform());
    content->AddComponent<RectTransform>()->SetArea(RectArea::Layout);
    // The last case is still in force, so the content is half of 830.25 pixels wide. The area is
    // fitted in the window's own space and then scaled, not stretched back to the full layout
    // area.
    EXPECT_NEAR(content->GetComponent<RectTransform>()->ScreenRect().width,
                UiScreen::LayoutAreaPixels().width * 0.5f, 1e-2f);
    UiScreen::Reset();
}

// A refused call changes nothing: the insets accepted last stay in force and an error is logged.
TEST_F(UiLayoutTest, InsetsThatLeaveNoAreaAreRefused) {
    ASSERT_TRUE(UiScreen::SetSize(1000, 2000));
    ASSERT_TRUE(UiScreen::SetSafeInsets({0, 100, 0, 50}));
    // 600 + 400 uses up the whole width of 1000, so a remaining width of exactly zero is already
    // refused. The next two calls cover a negative value and one that is not a number.
    EXPECT_FALSE(UiScreen::SetSafeInsets({600, 0, 400, 0}));
    EXPECT_FALSE(UiScreen::SetSafeInsets({0, -1, 0, 0}));
    EXPECT_FALSE(UiScreen::SetSafeInsets({0, std::nanf(""), 0, 0}));
    EXPECT_EQ(UiScreen::safeInsets(), (SafeInsets{0, 100, 0, 50}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UiScreen: refused safe-area insets"));
    UiScreen::Reset();
}

// Both dimensions must be positive. A bad one refuses the pair as a whole, so width and height
// stay those of the last accepted call.
TEST_F(UiLayoutTest, AScreenWithoutAreaIsRefusedAndTheSizeKept) {
    ASSERT_TRUE(UiScreen::SetSize(720, 1280));
    EXPECT_FALSE(UiScreen::SetSize(0, 1280));
    EXPECT_FALSE(UiScreen::SetSize(720, -5));
    EXPECT_EQ(UiScreen::width(), 720);
    EXPECT_EQ(UiScreen::height(), 1280);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UiScreen: refused screen size 0 x 1280"));
}

// The anchored position and the transform's local position describe the same point from different
// origins, the anchor and the parent's centre. Writing either must update the other, and a change
// of the parent's size decides which of them is kept.
TEST_F(UiLayoutTest, AnchoredPositionAndTransformPositionStayInStep) {
    RectTransform& panel = Panel();
    GameObject* knob = GameObject::Create("Knob", &panel.transform());
    RectTransform* rt = knob->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});  // anchored at the panel's lower-left corner
    rt->SetSizeDelta({20, 20});

    // Setting the anchored position writes the transform: the pivot relative to the panel's centre.
    rt->SetAnchoredPosition({30, 40});
    // The panel's lower-left corner is (-200, -100) from its centre, and adding (30, 40) gives
    // (-170, -60).
    EXPECT_EQ(knob->transform().localPosition(), glm::vec3(-170, -60, 0));

    // Moving the transform (as a tween does) moves the rect, and the anchored position follows.
    knob->transform().SetLocalPosition({0, 0, 5});
    // The pivot now sits on the panel's centre, (540, 960), which is (200, 100) away from the
    // lower-left anchor.
    ExpectRect(rt->CanvasRect(), {530, 950, 20, 20});
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(200, 100));
    EXPECT_EQ(knob->transform().localPosition().z, 5) << "z belongs to the transform";

    // The parent grows: the anchored position holds, the transform is moved to keep it.
    panel.SetSizeDelta({600, 200});
    // At a width of 600 the anchor moves to -300 from the centre, so holding the offset of 200
    // puts the local x at -100. The z of 5 survives this rewrite of the position.
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(200, 100));
    ExpectRect(rt->CanvasRect(), {430, 950, 20, 20});
    EXPECT_EQ(knob->transform().localPosition(), glm::vec3(-100, 0, 5));
}

TEST_F(UiLayoutTest, LocalScaleScalesTheNodeAndItsChildrenAboutThePivot) {
    RectTransform& panel = Panel();
    GameObject* child = Box(panel.transform(), "Child", {100, 0}, {50, 50}, false);
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel.CanvasRect(), {440, 910, 200, 100});
    // The parent's scale shrinks the child's offset as well as its size: 100 becomes 50, so its
    // centre is at x 590, and half of 25 to the left is 577.5.
    ExpectRect(child->GetComponent<RectTransform>()->CanvasRect(), {577.5f, 947.5f, 25, 25});
    panel.transform().SetLocalScale({0, 0, 0});
    EXPECT_EQ(panel.CanvasRect().width, 0) << "a window scaled to nothing covers nothing";
}

// Each enabled group between the image and the root contributes a factor, and the image multiplies
// in the alpha of its own colour.
TEST_F(UiLayoutTest, CanvasGroupAlphaMultipliesDownTheTree) {
    GameObject* window = Box(Layer(UiLayer::Normal), "Window", {0, 0}, {400, 400}, false);
    GameObject* frame = Box(window->transform(), "Frame", {0, 0}, {200, 200}, false);
    GameObject* icon = Box(frame->transform(), "Icon", {0, 0}, {50, 50});
    Image* image = icon->GetComponent<Image>();
    image->SetColor({1, 1, 1, 0.8f});
    CanvasGroup* outer = window->AddComponent<CanvasGroup>();
    CanvasGroup* inner = frame->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    // The image gets 0.8 * 0.5 * 0.5 = 0.2. The query on the frame leaves out the image's colour
    // and counts the group on the frame itself, which gives 0.25.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(frame->transform()), 0.25f);

    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.4f) << "a disabled group does not count";
    outer->SetAlpha(7.0f);
    EXPECT_EQ(outer->alpha(), 1.0f) << "alpha is clamped to [0, 1]";
}

}  // namespace
}  // namespace hex::uitest
