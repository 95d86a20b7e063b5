/*
 * Holds the screen size and derives from it the uniform factor between pixels and canvas units.
 */
#include "engine/ui/UiScreen.h"

#include <cmath>

#include "engine/core/Log.h"

namespace hex {

bool UiScreen::SetSize(int widthPixels, int heightPixels) {
    // Checked before any write, so size and factor stay in step; a zero side would also break the
    // logarithms below.
    if (widthPixels <= 0 || heightPixels <= 0) {
        Log::Error("UiScreen: refused screen size {} x {}; keeping {} x {}", widthPixels, heightPixels,
                   width_, height_);
        return false;
    }
    width_ = widthPixels;
    height_ = heightPixels;
    const float logWidth = std::log2(static_cast<float>(widthPixels) / kReferenceWidth);
    const float logHeight = std::log2(static_cast<float>(heightPixels) / kReferenceHeight);
    // For 1080 x 3840 the logs are 0 and 1, so the factor is 2^0.5, about 1.414, and the canvas
    // about 764 x 2715.
    scale_ = std::exp2(logWidth + (logHeight - logWidth) * kMatchWidthOrHeight);
    return true;
}

glm::vec2 UiScreen::CanvasSize() {
    return glm::vec2(static_cast<float>(width_), static_cast<float>(height_)) / scale_;
}

}  // namespace hex
