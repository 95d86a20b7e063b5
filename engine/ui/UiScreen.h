#pragma once
// The screen the UI is laid out for. Layouts are authored in reference units on a 1080 x 1920
// portrait canvas; the canvas is scaled to the screen by one uniform factor that blends "match
// width" and "match height" half-way in log space (the geometric mean of the two ratios). A screen
// of the reference aspect maps the canvas exactly; a taller or wider screen gets a canvas that is
// a little taller or wider than 1080 x 1920, so full-screen (stretched) elements still cover it
// and nothing is letterboxed.
//
// Screen positions are pixels with the origin at the lower-left corner and y up (the platform
// flips window coordinates); canvas positions are reference units with the same orientation.
#include <glm/vec2.hpp>

namespace hex {

class UiScreen {
  public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    // 0 matches width, 1 matches height.
    static constexpr float kMatchWidthOrHeight = 0.5f;

    // Headless runs keep the reference size (1080 x 1920 pixels, factor 1).
    static int width() { return width_; }
    static int height() { return height_; }
    // A size without area is refused with an error; the previous size stays.
    static bool SetSize(int widthPixels, int heightPixels);
    static void Reset() { SetSize(static_cast<int>(kReferenceWidth), static_cast<int>(kReferenceHeight)); }

    static glm::vec2 ReferenceResolution() { return {kReferenceWidth, kReferenceHeight}; }
    // Screen pixels per reference unit.
    static float ScaleFactor() { return scale_; }
    // The whole canvas in reference units (the screen divided by the factor).
    static glm::vec2 CanvasSize();

    static glm::vec2 ScreenToCanvas(const glm::vec2& pixels) { return pixels / scale_; }
    static glm::vec2 CanvasToScreen(const glm::vec2& units) { return units * scale_; }

  private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline float scale_ = 1.0f;
};

}  // namespace hex
