/*
 * Merges touch and mouse input into one pointer for the game. source_ records who holds it: a
 * press is taken only while it is None, and moves and releases count only from the holder, so a
 * second down cannot come before the up. Positions are converted with the scale and height from
 * the latest SetCanvas.
 */
#include "web/src/PointerInput.h"

#include "app/GameHost.h"

namespace hexweb {

using Kind = hexapp::GameHost::PointerKind;

void PointerInput::SetCanvas(glm::ivec2 pixels, glm::vec2 cssSize) {
    // A canvas without area keeps the previous scale, as dividing by zero would spoil later
    // positions.
    if (cssSize.x <= 0.0f || cssSize.y <= 0.0f) return;
    scale_ = glm::vec2(pixels) / cssSize;
    pixelHeight_ = static_cast<float>(pixels.y);
}

glm::vec2 PointerInput::ToScreen(glm::vec2 css) const {
    // With 800x1200 pixels shown at 400x600 CSS, (100, 50) becomes (200, 100), then (200, 1100)
    // once y is flipped.
    const glm::vec2 pixels = css * scale_;
    return {pixels.x, pixelHeight_ - pixels.y};
}

void PointerInput::Press(Source source, glm::vec2 css) {
    source_ = source;
    last_ = css;
    game_.Pointer(Kind::Down, kPointerId, ToScreen(css));
}

void PointerInput::Drag(glm::vec2 css) {
    if (css == last_) return;
    last_ = css;
    game_.Pointer(Kind::Move, kPointerId, ToScreen(css));
}

void PointerInput::Release(glm::vec2 css) {
    source_ = Source::None;
    last_ = css;
    game_.Pointer(Kind::Up, kPointerId, ToScreen(css));
}

void PointerInput::TouchStart(long id, glm::vec2 css) {
    if (source_ != Source::None) return;
    touchId_ = id;
    Press(Source::Touch, css);
}

void PointerInput::TouchMove(long id, glm::vec2 css) {
    if (source_ == Source::Touch && id == touchId_) Drag(css);
}

void PointerInput::TouchEnd(long id, glm::vec2 css) {
    if (source_ == Source::Touch && id == touchId_) Release(css);
}

void PointerInput::MouseDown(glm::vec2 css) {
    if (source_ == Source::None) Press(Source::Mouse, css);
}

void PointerInput::MouseMove(glm::vec2 css) {
    if (source_ == Source::Mouse) Drag(css);
}

void PointerInput::MouseUp() {
    if (source_ == Source::Mouse) Release(last_);
}

bool PointerInput::Lift() {
    if (source_ == Source::None) return false;
    Release(last_);
    return true;
}

}  // namespace hexweb
