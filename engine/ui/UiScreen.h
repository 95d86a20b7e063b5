#pragma once
// The screen the UI is laid out for. Layouts are authored in reference units on a 1080 x 1920
// portrait canvas. The canvas is scaled to the screen by one uniform factor, the smaller of the
// two ratios of the layout area to the reference, so the whole reference layout always fits:
// a taller phone gets a taller canvas, a tablet a wider one, and nothing is cut off or stretched.
//
// The layout area is the part of the screen where windows put their controls: the screen minus
// the safe-area insets (a notch, rounded corners, the home bar), narrowed to a centred portrait
// column when the screen is wider than kWidestLayout (a landscape browser window). Full-screen
// backgrounds still cover the whole screen; see RectTransform's "area" field.
//
// Screen positions are pixels with the origin at the lower-left corner and y up (the platform
// flips window coordinates); canvas positions are reference units with the same orientation.
#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace hex {

// Pixels of the screen's edges that may be covered (notch, home bar), each >= 0.
struct SafeInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const SafeInsets&) const = default;
};

class UiScreen {
  public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    // Width over height of the widest layout area: a 4:3 tablet held upright.
    static constexpr float kWidestLayout = 3.0f / 4.0f;

    // Headless runs keep the reference size (1080 x 1920 pixels, factor 1).
    static int width() { return width_; }
    static int height() { return height_; }
    // A size without area is refused with an error; the previous size stays.
    static bool SetSize(int widthPixels, int heightPixels);
    // Insets that are negative, not finite or leave no area are refused with an error.
    static bool SetSafeInsets(const SafeInsets& insets);
    static const SafeInsets& safeInsets() { return insets_; }
    static void Reset();

    static glm::vec2 ReferenceResolution() { return {kReferenceWidth, kReferenceHeight}; }
    // Screen pixels per reference unit.
    static float ScaleFactor() { return scale_; }
    // The whole canvas in reference units (the screen divided by the factor).
    static glm::vec2 CanvasSize();
    // The layout area in canvas units (origin at the canvas' lower-left corner), and in pixels.
    static UiRect LayoutArea();
    static UiRect LayoutAreaPixels() { return area_; }

    static glm::vec2 ScreenToCanvas(const glm::vec2& pixels) { return pixels / scale_; }
    static glm::vec2 CanvasToScreen(const glm::vec2& units) { return units * scale_; }

  private:
    static void Update();

    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline SafeInsets insets_{};
    static inline UiRect area_{0.0f, 0.0f, 1080.0f, 1920.0f};
    static inline float scale_ = 1.0f;
};

}  // namespace hex
