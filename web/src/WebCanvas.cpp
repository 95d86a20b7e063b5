/*
 * Creates the WebGL2 context and keeps the drawing buffer and the UI's screen in step with the
 * canvas' CSS box. Open ends with a first Follow; later calls pick up what the page changed, and
 * FitUiScreen carries the stored size and insets on to UiScreen. It compares with UiScreen itself,
 * so it doesn't depend on Follow's result.
 */
#include "web/src/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include <fmt/format.h>

// The page's inset of one side (0 left, 1 top, 2 right, 3 bottom) in CSS pixels; 0 on a page
// without the measuring element.
// clang-format off
EM_JS(double, hexweb_safe_inset, (int side), {
    const insets = window.hexsnakeSafeInsets ? window.hexsnakeSafeInsets() : null;
    const value = insets ? insets[side] : 0;
    return Number.isFinite(value) && value > 0 ? value : 0;
});
// clang-format on

namespace hexweb {

WebCanvas::~WebCanvas() {
    // A failed creation leaves zero or a negative code, which is no context to destroy.
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::Open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = false;
    // The renderer smooths what it needs itself; multisampling a phone-sized target costs fill.
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(kSelector, &attributes);
    if (context_ <= 0) {
        error = fmt::format("this browser gives no WebGL2 context (code {})", static_cast<long>(context_));
        return false;
    }
    // On this failure the context already exists; the destructor frees it.
    if (emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "the WebGL2 context cannot be made current";
        return false;
    }
    Follow();
    return true;
}

bool WebCanvas::Follow() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) {
        return false;
    }
    const double ratio = emscripten_get_device_pixel_ratio();
    // Rounded, not cut: 411 CSS pixels at ratio 2.625 are 1078.875, so 1079.
    const glm::ivec2 pixels(static_cast<int>(std::lround(cssWidth * ratio)),
                            static_cast<int>(std::lround(cssHeight * ratio)));
    // Stored before the early returns, because it can change while the pixels don't: 400 at ratio
    // 2 and 800 at ratio 1 both make 800.
    cssSize_ = glm::vec2(static_cast<float>(cssWidth), static_cast<float>(cssHeight));
    // A collapsed canvas keeps its last buffer size and insets.
    if (pixels.x <= 0 || pixels.y <= 0) return false;
    const auto inset = [ratio](int side) { return static_cast<float>(hexweb_safe_inset(side) * ratio); };
    const hex::SafeInsets insets{inset(0), inset(1), inset(2), inset(3)};
    if (pixels == pixels_ && insets == insets_) return false;
    insets_ = insets;
    // Setting a canvas' size clears it even when the size is the same, so a change of insets alone
    // leaves it untouched.
    if (pixels != pixels_) emscripten_set_canvas_element_size(kSelector, pixels.x, pixels.y);
    pixels_ = pixels;
    return true;
}

void FitUiScreen(const WebCanvas& canvas) {
    const glm::ivec2 pixels = canvas.pixels();
    if (pixels.x <= 0 || pixels.y <= 0) return;
    // Insets the screen refuses are tried once per size and inset change, not every frame.
    static glm::ivec2 triedSize{0, 0};
    static hex::SafeInsets triedInsets{};
    const bool resized = hex::UiScreen::width() != pixels.x || hex::UiScreen::height() != pixels.y;
    if (resized) hex::UiScreen::SetSize(pixels.x, pixels.y);
    // A resize lets the insets be tried again, also when only UiScreen's size had moved away from
    // an unchanged canvas.
    if (pixels == triedSize && canvas.safeInsets() == triedInsets && !resized) return;
    triedSize = pixels;
    triedInsets = canvas.safeInsets();
    if (hex::UiScreen::safeInsets() != triedInsets) hex::UiScreen::SetSafeInsets(triedInsets);
}

bool WebCanvas::lost() const {
    return context_ > 0 && emscripten_is_webgl_context_lost(context_);
}

}  // namespace hexweb
