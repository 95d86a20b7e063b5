/*
 * Turns a drawn frame into numbers a test can compare: the share of pixels in a region that pass a
 * colour test. The lookups at the end supply regions and colours from the live UI, the predicate
 * builders turn a colour or a brightness into a pixel test, and Share applies that test to the
 * picture. Regions count y from the bottom while picture rows run from the top, and Share alone
 * converts between them. The lookups need a running game.
 */
#include "GameShotFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Finger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/UIRootTwoD.h"

namespace hexapp::rendertest {

namespace {

struct Rgb {
    float r, g, b;
};

Rgb Channels(std::uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFF) / 255.0f};
}

// The largest single channel difference, not a sum, so a tolerance applies to each channel by
// itself.
float Distance(const Rgb& a, float r, float g, float b) {
    return std::max({std::abs(a.r - r), std::abs(a.g - g), std::abs(a.b - b)});
}

}  // namespace

double GameShotFixture::Share(const hex::Pixels& pixels, const hex::UiRect& rect, const PixelTest& test) {
    // Partly covered pixels count whole: x 10.4 with width 5.2 spans columns 10 to 15. Clamping
    // leaves an empty range for a rect off the picture.
    const int left = std::max(0, static_cast<int>(std::floor(rect.x)));
    const int right = std::min(pixels.width, static_cast<int>(std::ceil(rect.x + rect.width)));
    const int bottom = std::max(0, static_cast<int>(std::floor(rect.y)));
    const int top = std::min(pixels.height, static_cast<int>(std::ceil(rect.y + rect.height)));
    long passed = 0, all = 0;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            ++all;
            if (test(pixels.At(x, pixels.height - 1 - y))) ++passed;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(passed) / static_cast<double>(all);
}

GameShotFixture::PixelTest GameShotFixture::Near(const hex::Color& colour, float tolerance) {
    return [colour, tolerance](std::uint32_t rgba) {
        return Distance(Channels(rgba), colour.r, colour.g, colour.b) <= tolerance;
    };
}

GameShotFixture::PixelTest GameShotFixture::Shaded(const hex::Color& colour, float tolerance) {
    return [colour, tolerance](std::uint32_t rgba) {
        const Rgb p = Channels(rgba);
        // Finds the brightness factor that brings the colour closest to the pixel. For colour
        // (0.8, 0.4, 0.2) and pixel (0.6, 0.3, 0.15) it is 0.63 / 0.84 = 0.75, with no difference
        // left.
        const float dot = p.r * colour.r + p.g * colour.g + p.b * colour.b;
        const float square = colour.r * colour.r + colour.g * colour.g + colour.b * colour.b;
        // Black has no hue to scale and would divide by zero, so the pixel itself must be nearly
        // black.
        if (square <= 0.0f) return Distance(p, 0.0f, 0.0f, 0.0f) <= tolerance;
        const float scale = dot / square;
        if (scale < 0.5f || scale > 1.4f) return false;
        return Distance(p, colour.r * scale, colour.g * scale, colour.b * scale) <= tolerance;
    };
}

GameShotFixture::PixelTest GameShotFixture::Darker(float luma) {
    return [luma](std::uint32_t rgba) {
        const Rgb p = Channels(rgba);
        return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b < luma;
    };
}

hex::Text* GameShotFixture::ShownText(std::string_view text) {
    const hexgame::UIRootTwoD* root = hexgame::UIRootTwoD::Instance();
    if (!root) return nullptr;
    std::vector<hex::Text*> labels;
    for (hex::Transform* canvas :
         {root->normalCanvas(), root->modalCanvas(), root->tipCanvas(), root->systemCanvas()}) {
        if (!canvas) continue;
        labels.clear();
        canvas->gameObject().GetComponentsInChildren<hex::Text>(labels);
        // Hidden labels with the same text are passed over; the first shown one wins, in canvas
        // order.
        for (hex::Text* label : labels) {
            if (label->text() == text && label->gameObject().activeInHierarchy()) return label;
        }
    }
    return nullptr;
}

hex::UiRect GameShotFixture::RectAt(std::string_view path) {
    hex::GameObject* object = Finger::FindUi(path);
    // EXPECT records the failure but carries on, so a null object still has to be handled below.
    EXPECT_TRUE(object && object->activeInHierarchy()) << path << " is not shown";
    hex::RectTransform* rect = object ? hex::RectTransform::Of(*object) : nullptr;
    return rect ? rect->ScreenRect() : hex::UiRect{};
}

hex::Color GameShotFixture::ImageColour(std::string_view path) {
    hex::GameObject* object = Finger::FindUi(path);
    // Unlike RectAt, this accepts a hidden object.
    const hex::Image* image = object ? object->GetComponent<hex::Image>() : nullptr;
    EXPECT_NE(image, nullptr) << "no image at " << path;
    return image ? image->color() : hex::Color{};
}

}  // namespace hexapp::rendertest
