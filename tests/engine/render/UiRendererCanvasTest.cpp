/*
 * Builds small UI trees, draws them through the canvas renderer and reads single pixels back to
 * see what ended up where. The fixture's helpers add the objects, DrawCanvases renders the scene
 * as it stands and AtCanvas looks up a pixel by canvas position, with the origin in the middle, y
 * up and 1080 x 1920 units overall. Images read directly with At have row 0 at the top instead, so
 * those tests flip y. The draw statistics left by the latest draw show whether graphics were
 * batched together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/render/UiRendererFixture.h"

namespace hex::rendertest {
namespace {

// Channels are fully on or off, so they survive the trip through 8-bit pixels unchanged and can be
// compared exactly.
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Rgb kRedRgb{255, 0, 0};
const Rgb kBlueRgb{0, 0, 255};
// What a pixel reads when nothing was drawn on it.
const Rgb kBlack{0, 0, 0};

// One opaque colour over the whole sprite, so a sample does not depend on filtering or on which
// texel it meets.
std::shared_ptr<const Sprite> SolidSprite(int width, int height, std::uint8_t r, std::uint8_t g,
                                          std::uint8_t b) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = "test/solid";
    sprite->name = "solid";
    sprite->width = width;
    sprite->height = height;
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {r, g, b, 255});
    sprite->pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(pixels));
    return sprite;
}

class UiRendererCanvasTest : public UiRendererFixture {};

TEST_F(UiRendererCanvasTest, ALaterSiblingCoversAnEarlierOneOnlyWithinItsRect) {
    Transform& normal = Layer(UiLayer::Normal);
    // Stretch makes the backdrop fill its layer. It is created first, so the panel, as the later
    // sibling, must cover it.
    Box(normal, "Backdrop", {0, 0}, {1080, 1920}, kRed).rectTransform()->Stretch();
    Box(normal, "Panel", {100, -200}, {400, 600}, kBlue);  // x -100..300, y -500..100
    const Pixels pixels = DrawCanvases();
    Keep(pixels, "siblings");
    struct Case {
        glm::vec2 at;
        Rgb expected;
    };
    // The panel's samples near its edges lie 20 units inside or outside them, so a rect that is
    // shifted or scaled wrongly shows up.
    const Case cases[] = {
        {{100, -200}, kBlueRgb}, {{-80, 80}, kBlueRgb},  {{280, -480}, kBlueRgb},  // inside, near corners
        {{-120, -200}, kRedRgb}, {{320, -200}, kRedRgb}, {{100, 120}, kRedRgb},   {{100, -520}, kRedRgb},
        {{-530, 950}, kRedRgb},  {{530, -950}, kRedRgb},  // the backdrop reaches the screen's corners
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AtCanvas(pixels, c.at), c.expected) << "at " << c.at.x << ", " << c.at.y;
    }
    EXPECT_EQ(stats.drawCalls, 1) << "plain colours share one batch";
}

TEST_F(UiRendererCanvasTest, FillAmountCutsTheImageFromItsOrigin) {
    // A 600 x 600 image; samples at the middle of each quarter (left/right, bottom/top).
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        bool lowerLeft, lowerRight, upperLeft, upperRight;
    };
    // Origin 0 is the left, the bottom or, for radial fills, the bottom; 1 is the opposite side
    // for the straight ones. Radial origins 2 and 3 are the top and the left. Three quarters
    // clockwise from the left pass the upper left, upper right and lower right, so the lower left
    // alone stays empty.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.5f, true, false, true, false},
        {FillMethod::Horizontal, 1, true, 0.5f, false, true, false, true},
        {FillMethod::Vertical, 0, true, 0.5f, true, true, false, false},
        {FillMethod::Vertical, 1, true, 0.5f, false, false, true, true},
        {FillMethod::Horizontal, 0, true, 0.0f, false, false, false, false},
        {FillMethod::None, 0, true, 0.0f, true, true, true, true},  // a simple image ignores the amount
        // Radial from the bottom: clockwise reaches the lower left quarter first.
        {FillMethod::Radial360, 0, true, 0.25f, true, false, false, false},
        {FillMethod::Radial360, 0, false, 0.25f, false, true, false, false},
        {FillMethod::Radial360, 2, true, 0.5f, false, true, false, true},  // top, round the right side
        {FillMethod::Radial360, 3, true, 0.75f, false, true, true,
         true},  // left, over the top, down the right
    };
    for (const Case& c : cases) {
        Image& image = Box(Layer(UiLayer::Normal), "Fill", {0, 0}, {600, 600}, kBlue);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        const Pixels pixels = DrawCanvases();
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << (c.clockwise ? " cw " : " ccw ") << c.amount);
        // Comparing the match with the flag checks both ways: a quarter that should be empty fails
        // if it is blue. The image spans -300 to 300, so 150 is the middle of each quarter.
        EXPECT_EQ(AtCanvas(pixels, {-150, -150}) == kBlueRgb, c.lowerLeft);
        EXPECT_EQ(AtCanvas(pixels, {150, -150}) == kBlueRgb, c.lowerRight);
        EXPECT_EQ(AtCanvas(pixels, {-150, 150}) == kBlueRgb, c.upperLeft);
        EXPECT_EQ(AtCanvas(pixels, {150, 150}) == kBlueRgb, c.upperRight);
        EXPECT_EQ(AtCanvas(pixels, {-350, 0}), kBlack) << "nothing outside the rect";
        // Removed at once, or this image would still be drawn under the next case and fill
        // quarters that should be empty.
        scene.DestroyImmediate(&image.gameObject());
    }
}

TEST_F(UiRendererCanvasTest, CanvasGroupAlphaFadesItsSubtreeAndZeroHidesIt) {
    Transform& normal = Layer(UiLayer::Normal);
    GameObject* window = Node(normal, "Window", {0, 0}, {800, 800});
    CanvasGroup* group = window->AddComponent<CanvasGroup>();
    Box(window->transform(), "Child", {0, 0}, {400, 400}, Color::white);
    struct Case {
        float alpha;
        int expected;  // white over black
    };
    // Half of 255 is 127.5, so 128 is expected and a difference of 2 is allowed for rounding.
    for (const Case& c : {Case{1.0f, 255}, Case{0.5f, 128}, Case{0.0f, 0}}) {
        group->SetAlpha(c.alpha);
        const Pixels pixels = DrawCanvases();
        EXPECT_NEAR(AtCanvas(pixels, {0, 0}).g, c.expected, 2) << "group alpha " << c.alpha;
    }
    // A group above the canvas counts too (the whole UI fading).
    group->SetAlpha(1.0f);
    root->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    EXPECT_NEAR(AtCanvas(DrawCanvases(), {0, 0}).g, 128, 2);
}

TEST_F(UiRendererCanvasTest, HiddenObjectsAndDisabledGraphicsAreNotDrawnAndChildrenCoverTheirParent) {
    Transform& normal = Layer(UiLayer::Normal);
    Image& parent = Box(normal, "Parent", {0, 0}, {600, 600}, kRed);
    Box(parent.transform(), "Child", {0, 0}, {200, 200}, kBlue);
    Image& inactive = Box(normal, "Inactive", {0, 500}, {200, 200}, kBlue);
    inactive.gameObject().SetActive(false);
    Image& disabled = Box(normal, "Disabled", {300, -500}, {200, 200}, kBlue);
    // This switches off the image component, not its object, which is why the child added next is
    // still drawn.
    disabled.SetEnabled(false);
    Box(disabled.transform(), "UnderDisabled", {0, -250}, {200, 200}, kRed);  // its children still show
    const Pixels pixels = DrawCanvases();
    EXPECT_EQ(AtCanvas(pixels, {0, 0}), kBlueRgb);
    // Inside the parent, which reaches 300 from the centre, but outside the child, which reaches
    // 100.
    EXPECT_EQ(AtCanvas(pixels, {200, 0}), kRedRgb);
    EXPECT_EQ(AtCanvas(pixels, {0, 500}), kBlack);
    EXPECT_EQ(AtCanvas(pixels, {300, -500}), kBlack);
    // The child's offset adds to its parent's position: -500 - 250 = -750. It spans -850 to -650,
    // so it cannot colour the sample at -500 above.
    EXPECT_EQ(AtCanvas(pixels, {300, -750}), kRedRgb);
}

TEST_F(UiRendererCanvasTest, AHigherSortOrderDrawsOnTopWhateverTheOrderOfCreation) {
    const auto canvasWithBox = [&](const char* name, int sortOrder, const Color& color) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<RectTransform>();
        object->AddComponent<Canvas>()->SetSortOrder(sortOrder);
        Box(object->transform(), "Box", {0, 0}, {400, 400}, color);
        return object->GetComponent<Canvas>();
    };
    // The high canvas is created first on purpose: if creation order decided, the red one would
    // cover it and the next check would fail.
    Canvas* high = canvasWithBox("High", 500, kBlue);
    canvasWithBox("Low", 400, kRed);
    EXPECT_EQ(AtCanvas(DrawCanvases(), {0, 0}), kBlueRgb);
    // Changed after a frame has been drawn, so the renderer must notice a new order and not keep
    // the one it sorted by before. Now 300 is below 400 and red wins.
    high->SetSortOrder(300);
    EXPECT_EQ(AtCanvas(DrawCanvases(), {0, 0}), kRedRgb);
}

TEST_F(UiRendererCanvasTest, TextDrawsGlyphPixelsInsideItsRectAndNothingOutside) {
    Text& label = Label(Layer(UiLayer::Normal), "START GAME", {0, 100}, {900, 200}, 100, Color::white);
    const Pixels pixels = DrawCanvases();
    Keep(pixels, "text");
    const UiRect rect = label.rectTransform()->ScreenRect();  // y up from the bottom
    int bright = 0, darkInside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c(pixels.At(x, y));
            // The middle of the pixel, flipped to y up to match the rect: row 0 has its centre at
            // kHeight - 0.5.
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(kHeight - y) - 0.5f);
            const bool inside = rect.Contains(p);
            // Values from 30 to 200 are the smoothed edges of the strokes and count for neither
            // side. Outside the rect even the faintest green is a failure.
            if (inside && c.g > 200) ++bright;
            if (inside && c.g < 30) ++darkInside;
            if (!inside && c.g > 0) ++outside;
        }
    }
    EXPECT_GT(bright, 40) << "glyph strokes";
    EXPECT_GT(darkInside, 200) << "gaps between and around the letters: not a filled block";
    EXPECT_EQ(outside, 0);
    // Wider than tall: one line of ten letters across the middle of the rect.
    EXPECT_EQ(AtCanvas(pixels, {0, 300}), kBlack);
}

TEST_F(UiRendererCanvasTest, SpritesTintTheirColourAndKeepTheirAspectWhenAsked) {
    Transform& normal = Layer(UiLayer::Normal);
    Image& tinted = Box(normal, "Tinted", {-250, 500}, {400, 400}, Color(1.0f, 0.5f, 1.0f, 1.0f));
    tinted.SetSprite(SolidSprite(8, 8, 0, 200, 100));
    Image& wide = Box(normal, "Wide", {0, -400}, {600, 600}, Color::white);
    wide.SetSprite(SolidSprite(20, 10, 255, 255, 0));  // 2:1 in a square: 600 x 300 in the middle
    wide.SetPreserveAspect(true);
    const Pixels pixels = DrawCanvases();
    // The tint multiplies each channel: 0 stays 0, 200 x 0.5 gives 100 and 100 x 1 stays 100.
    EXPECT_TRUE(AtCanvas(pixels, {-250, 500}).Near({0, 100, 100})) << AtCanvas(pixels, {-250, 500});
    // The image's right edge is at -50, so -30 is just past it.
    EXPECT_EQ(AtCanvas(pixels, {-250 + 220, 500}), kBlack);
    EXPECT_EQ(AtCanvas(pixels, {250, -400}), Rgb(255, 255, 0));
    // The fitted image reaches 150 above and below its centre, so 120 is inside it, while 200 is
    // still within the square rect but must stay empty.
    EXPECT_EQ(AtCanvas(pixels, {0, -400 + 120}), Rgb(255, 255, 0));
    EXPECT_EQ(AtCanvas(pixels, {0, -400 + 200}), kBlack) << "the band above the kept aspect";
    EXPECT_EQ(AtCanvas(pixels, {0, -400 - 200}), kBlack);
    EXPECT_EQ(stats.drawCalls, 1) << "sprites and plain colours on one page";
}

TEST_F(UiRendererCanvasTest, AShadowDrawsTheGraphicAgainOffsetAndUnderIt) {
    Transform& normal = Layer(UiLayer::Normal);
    Image& box = Box(normal, "Box", {0, 0}, {400, 400}, kBlue);
    Shadow* shadow = box.gameObject().AddComponent<Shadow>();
    shadow->SetEffectColor(kRed);
    // The box covers -200 to 200 on both axes, so its shadow covers x 0 to 400 and y -400 to 0.
    // The samples below take the overlap, the shadow alone and a spot that neither reaches.
    shadow->SetEffectDistance({200, -200});
    const Pixels pixels = DrawCanvases();
    EXPECT_EQ(AtCanvas(pixels, {100, -100}), kBlueRgb) << "the graphic over its shadow";
    EXPECT_EQ(AtCanvas(pixels, {300, -300}), kRedRgb);
    EXPECT_EQ(AtCanvas(pixels, {-300, 300}), kBlack);
    // Disabling the effect must remove the copy without touching the box itself.
    shadow->SetEnabled(false);
    EXPECT_EQ(AtCanvas(DrawCanvases(), {300, -300}), kBlack);
}

TEST_F(UiRendererCanvasTest, WhatIsDrawnIsWhereThePointerHitsIt) {
    // Anchors, pivots, scale and nesting: the drawn rect must be the hit rect.
    Transform& normal = Layer(UiLayer::Normal);
    GameObject* corner = Node(normal, "Corner", {0, 0}, {0, 0});
    RectTransform* cornerRt = corner->GetComponent<RectTransform>();
    // Anchored and pivoted at the top right corner, so the scale shrinks or grows the rect from
    // that corner: 500 x 300 becomes 400 x 360 canvas units.
    cornerRt->SetAnchors({1, 1}, {1, 1});
    cornerRt->SetPivot({1, 1});
    cornerRt->SetSizeDelta({500, 300});
    cornerRt->SetAnchoredPosition({-40, -60});
    corner->transform().SetLocalScale({0.8f, 1.2f, 1.0f});
    Image& inner = Box(corner->transform(), "Inner", {0, 0}, {0, 0}, kBlue);
    // Anchors over the left half and the full height give 250 x 300, and the size delta takes off
    // 20 and 40. That leaves 230 x 260 before the parent's scale is applied.
    inner.rectTransform()->SetAnchors({0, 0}, {0.5f, 1});
    inner.rectTransform()->SetSizeDelta({-20, -40});
    const Pixels pixels = DrawCanvases();
    const UiRect hit = inner.rectTransform()->ScreenRect();
    // A rect too small to sample would make the inside and outside checks meaningless.
    ASSERT_GT(hit.width, 4.0f);
    // Takes a point in the hit rect's own space, y up from the bottom, and turns it into an image
    // row counted from the top.
    const auto drawn = [&](float x, float y) {
        return Rgb(pixels.At(static_cast<int>(x), static_cast<int>(static_cast<float>(kHeight) - y))) ==
               kBlueRgb;
    };
    const glm::vec2 lo = hit.min(), hi = hit.max();
    // Two opposite corners are enough to pin down all four edges: each is probed about a pixel
    // inside and then a pixel or so outside.
    EXPECT_TRUE(drawn(lo.x + 1, lo.y + 1));
    EXPECT_TRUE(drawn(hi.x - 1, hi.y - 1));
    EXPECT_FALSE(drawn(lo.x - 1.5f, lo.y + 1));
    EXPECT_FALSE(drawn(hi.x + 1, hi.y - 1));
    EXPECT_FALSE(drawn(lo.x + 1, lo.y - 1.5f));
    EXPECT_FALSE(drawn(hi.x - 1, hi.y + 1));
}

TEST_F(UiRendererCanvasTest, ACanvasIsStretchedOverATargetOfAnotherSize) {
    UiScreen::Reset();  // the UI laid out for 1080 x 1920 while the target is a tenth of it
    Box(Layer(UiLayer::Normal), "Full", {0, 0}, {0, 0}, kRed).rectTransform()->Stretch();
    // Centred at 440, 860, so it touches the canvas's top right corner and covers 200 x 200 units
    // there, which is 20 x 20 pixels on the target.
    Box(Layer(UiLayer::Normal), "TopRight", {540 - 100, 960 - 100}, {200, 200}, kBlue);
    const Pixels pixels = DrawCanvases();
    EXPECT_EQ(Rgb(pixels.At(0, kHeight - 1)), kRedRgb);
    EXPECT_EQ(Rgb(pixels.At(kWidth - 1, 0)), kBlueRgb);
    // Counted from the corner this is 25 pixels in on both axes, just past the blue square's 20,
    // so a canvas drawn too large would show blue here.
    EXPECT_EQ(Rgb(pixels.At(kWidth - 25, 25)), kRedRgb);
}

TEST_F(UiRendererCanvasTest, AScreenOfImagesAndTextsDrawsInOneCall) {
    Transform& normal = Layer(UiLayer::Normal);
    Transform& modal = Layer(UiLayer::Modal);
    auto sprite = SolidSprite(16, 16, 10, 200, 30);
    for (int i = 0; i < 12; ++i) {
        // The graphics alternate between two layers and three kinds, so a renderer that needed a
        // new batch for a change of layer, or between sprite, text and plain colour, would go well
        // over one call.
        Transform& layer = i % 2 ? modal : normal;
        const glm::vec2 at(-400.0f + 70.0f * static_cast<float>(i), -600.0f + 100.0f * static_cast<float>(i));
        Box(layer, "Icon", at, {60, 60}, Color::white).SetSprite(sprite);
        Label(layer, "12", at + glm::vec2(0, 60), {200, 60}, 40, Color::white);
        Box(layer, "Plain", at + glm::vec2(0, -60), {60, 20}, kRed);
    }
    DrawCanvases();
    EXPECT_EQ(stats.drawCalls, 1);
    // Two triangles for each of the 36 graphics would be 72. Each label has two digits and needs
    // more than one quad, so a total of 72 or less would mean that something was left out.
    EXPECT_GT(stats.triangles, 12 * 3 * 2);
}

}  // namespace
}  // namespace hex::rendertest
