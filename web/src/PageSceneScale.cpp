/*
 * Turns each frame's length and the device pixel ratio into the renderer's scene scale.
 */
#include "web/src/PageSceneScale.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "engine/render/Renderer.h"

namespace hexweb {

void PageSceneScale::Use(const hex::RenderScale::Setting& setting, bool uncapped) {
    scale_.Use(setting);
    uncapped_ = uncapped;
}

void PageSceneScale::Frame(double seconds, hex::Renderer& renderer) {
    const double ratio = emscripten_get_device_pixel_ratio();
    // Ratio 2.5 gives 0.8; 2 or less gives 1, as does a zero or NaN ratio.
    const double cap = uncapped_ || !(ratio > 0.0) ? 1.0 : std::min(1.0, kDevicePixelsPerCssPixel / ratio);
    scale_.SetCap(static_cast<float>(cap));
    if (seconds > 0.0) scale_.FrameTook(static_cast<float>(seconds));
    renderer.SetSceneScale(scale_.scale());
}

}  // namespace hexweb
