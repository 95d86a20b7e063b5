#pragma once
// The whole game driven by scripts, as in the driver tests, and photographed as the window would
// show it: SceneShot draws the scene through the real renderer into a surfaceless EGL context of
// the UI screen's size. Checks look at regions the UI tree or the camera names, and at colours
// the game itself holds, never at whole images.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "../driver/DriverFixture.h"
#include "app/window/SceneShot.h"
#include "engine/core/Color.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

namespace hex {
class Text;
}  // namespace hex

namespace hexapp::rendertest {

class GameShotFixture : public drivertest::DriverFixture {
  protected:
    void SetUp() override {
        hex::UiScreen::Reset();
        DriverFixture::SetUp();
    }

    // Runs the script to its end (failing the test on a refused line).
    void Play(std::string_view script) {
        const ScriptRun run = RunScript(script);
        ASSERT_EQ(run.code, 0) << run.diagnostics;
    }

    // The frame the game is at, drawn.
    hex::Pixels Shot() {
        hex::Pixels pixels;
        std::string error;
        EXPECT_TRUE(
            SceneShot::Take(game->scene(), hex::UiScreen::width(), hex::UiScreen::height(), pixels, error))
            << error;
        return pixels;
    }

    using PixelTest = std::function<bool(std::uint32_t rgba)>;
    // The share of the pixels of a screen rect (pixels, origin bottom-left) that pass the test;
    // 0 for a rect off the picture.
    static double Share(const hex::Pixels& pixels, const hex::UiRect& rect, const PixelTest& test);

    // Within tolerance (0..1 per channel) of the colour, alpha ignored.
    static PixelTest Near(const hex::Color& colour, float tolerance = 0.1f);
    // The colour lit brighter or darker (a scale of 0.5 to 1.4), as a shaded surface shows it.
    static PixelTest Shaded(const hex::Color& colour, float tolerance = 0.08f);
    // Darker than the luma given (0..1).
    static PixelTest Darker(float luma);

    // The shown text label holding exactly this text, under one of the UI canvases; null when none.
    static hex::Text* ShownText(std::string_view text);
    // The screen rect of the UI object at a path under the layer canvases; fails the test when
    // it is missing or hidden.
    static hex::UiRect RectAt(std::string_view path);
    // The colour of the image at a path under the layer canvases.
    static hex::Color ImageColour(std::string_view path);
};

}  // namespace hexapp::rendertest
