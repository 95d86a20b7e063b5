#pragma once
// The page's canvas (#canvas) with its WebGL2 context. Its backing store follows the size the
// page gives it (CSS pixels) times the device pixel ratio, so a phone draws at its own resolution
// and the picture keeps the canvas' own aspect. The page's safe-area insets (a notch, a home
// bar: the CSS env(safe-area-inset-*) values) are followed too, in the backing store's pixels.
#include <string>

#include <emscripten/html5_webgl.h>
#include <glm/vec2.hpp>

#include "engine/ui/UiScreen.h"

namespace hexweb {

class WebCanvas;

// Lays the UI out for the canvas' drawing buffer and safe area, whenever they differ from what it
// was laid out for (also after the canvas followed the page before the game existed).
void FitUiScreen(const WebCanvas& canvas);

class WebCanvas {
  public:
    static constexpr const char* kSelector = "#canvas";

    WebCanvas() = default;
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Makes the WebGL2 context current; false with the reason when the browser has none.
    bool Open(std::string& error);
    // Resizes the backing store to the canvas' CSS size times the device pixel ratio and reads
    // the safe-area insets; true when either changed since the last call (the first call counts
    // as a change).
    bool Follow();

    glm::ivec2 pixels() const { return pixels_; }
    const hex::SafeInsets& safeInsets() const { return insets_; }
    glm::vec2 cssSize() const { return cssSize_; }
    bool lost() const;

  private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    glm::ivec2 pixels_{0, 0};
    glm::vec2 cssSize_{0.0f};
    hex::SafeInsets insets_{};
};

}  // namespace hexweb
