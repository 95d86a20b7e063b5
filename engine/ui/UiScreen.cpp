/*
 * Turns a screen size in pixels and its covered edges into a layout rectangle and one scale
 * factor, held in static state shared by all callers. Both setters check their input before
 * storing it and then recompute the rectangle and the factor, so a refused call changes nothing.
 * The canvas conversions divide by that factor and so follow the last accepted change.
 */
#include "engine/ui/UiScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace hex {

bool UiScreen::SetSize(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        Log::Error("UiScreen: refused screen size {} x {}; keeping {} x {}", widthPixels, heightPixels,
                   width_, height_);
        return false;
    }
    width_ = widthPixels;
    height_ = heightPixels;
    Update();
    return true;
}

bool UiScreen::SetSafeInsets(const SafeInsets& insets) {
    const float sides[] = {insets.left, insets.top, insets.right, insets.bottom};
    const bool sound = std::all_of(std::begin(sides), std::end(sides),
                                   [](float side) { return std::isfinite(side) && side >= 0.0f; });
    // Checked against the current size, so a new screen size has to be set before the insets that
    // belong to it.
    if (!sound || insets.left + insets.right >= static_cast<float>(width_) ||
        insets.top + insets.bottom >= static_cast<float>(height_)) {
        Log::Error("UiScreen: refused safe-area insets {}, {}, {}, {} (left, top, right, bottom) on {} x {}",
                   insets.left, insets.top, insets.right, insets.bottom, width_, height_);
        return false;
    }
    insets_ = insets;
    Update();
    return true;
}

void UiScreen::Reset() {
    // Cleared first because SetSize recomputes the layout from whatever insets are stored.
    insets_ = {};
    SetSize(static_cast<int>(kReferenceWidth), static_cast<int>(kReferenceHeight));
}

// Insets a resize leaves without area are dropped rather than kept wrong.
void UiScreen::Update() {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    if (insets_.left + insets_.right >= w || insets_.top + insets_.bottom >= h) insets_ = {};
    UiRect safe{insets_.left, insets_.bottom, w - insets_.left - insets_.right,
                h - insets_.top - insets_.bottom};
    // At 1920 x 1080 without insets the column is 1080 * 0.75 = 810 wide and starts at x = 555;
    // the factor is then min(810 / 1080, 1080 / 1920) = 0.5625.
    const float widest = safe.height * kWidestLayout;
    if (safe.width > widest) {
        safe.x += (safe.width - widest) * 0.5f;
        safe.width = widest;
    }
    area_ = safe;
    scale_ = std::min(safe.width / kReferenceWidth, safe.height / kReferenceHeight);
}

glm::vec2 UiScreen::CanvasSize() {
    return glm::vec2(static_cast<float>(width_), static_cast<float>(height_)) / scale_;
}

UiRect UiScreen::LayoutArea() {
    return UiRect::FromMinMax(ScreenToCanvas(area_.min()), ScreenToCanvas(area_.max()));
}

}  // namespace hex
