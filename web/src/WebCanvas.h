#pragma once
// The page's canvas (#canvas) with its WebGL2 context. Its backing store follows the size the
// page gives it (CSS pixels) times the device pixel ratio, so a phone draws at its own resolution.
#include <string>

#include <emscripten/html5_webgl.h>
#include <glm/vec2.hpp>

namespace hexweb {

class WebCanvas {
  public:
    static constexpr const char* kSelector = "#canvas";

    WebCanvas() = default;
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Makes the WebGL2 context current; false with the reason when the browser has none.
    bool Open(std::string& error);
    // Resizes the backing store to the canvas' CSS size times the device pixel ratio; true when
    // the size changed since the last call (the first call counts as a change).
    bool Follow();

    glm::ivec2 pixels() const { return pixels_; }
    glm::vec2 cssSize() const { return cssSize_; }
    bool lost() const;

  private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    glm::ivec2 pixels_{0, 0};
    glm::vec2 cssSize_{0.0f};
};

}  // namespace hexweb
