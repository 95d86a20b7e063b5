/*
 * Creates the WebGL2 context and matches the canvas' pixel size to its layout on the page. Open
 * makes the context current and takes the first size through Follow. Later calls to Follow pick up
 * changes of layout or pixel ratio.
 */
#include "web/src/WebCanvas.h"

#include <emscripten/html5.h>

#include <cmath>

#include <fmt/format.h>

namespace hexweb {

WebCanvas::~WebCanvas() {
    // Handles are positive; zero or a negative error code means there is no context to destroy.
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
    // Rounded to whole pixels: 393 CSS pixels at a ratio of 2.75 give 1080.75, so 1081.
    const glm::ivec2 pixels(static_cast<int>(std::lround(cssWidth * ratio)),
                            static_cast<int>(std::lround(cssHeight * ratio)));
    // Stored before the early return, because the CSS size can change alone: 400 at ratio 2 and
    // 800 at ratio 1 both make 800 pixels.
    cssSize_ = glm::vec2(static_cast<float>(cssWidth), static_cast<float>(cssHeight));
    // A canvas without area keeps its last pixel size.
    if (pixels == pixels_ || pixels.x <= 0 || pixels.y <= 0) return false;
    pixels_ = pixels;
    emscripten_set_canvas_element_size(kSelector, pixels.x, pixels.y);
    return true;
}

bool WebCanvas::lost() const {
    return context_ > 0 && emscripten_is_webgl_context_lost(context_);
}

}  // namespace hexweb
