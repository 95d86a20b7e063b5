#pragma once
// The page's pointers into the game: one active finger is the joystick (further fingers are
// ignored until it lifts), the left mouse button stands in for it on desktops. Positions arrive
// in CSS pixels from the canvas' top-left corner and reach GameHost::Pointer in canvas pixels
// with the origin at the bottom left, scaled by the canvas' pixels per CSS pixel (the device
// pixel ratio).
#include <glm/vec2.hpp>

namespace hexapp {
class GameHost;
}

namespace hexweb {

class PointerInput {
  public:
    static constexpr int kPointerId = 0;

    explicit PointerInput(hexapp::GameHost& game) : game_(game) {}

    // The canvas' backing size in pixels and its size on the page in CSS pixels.
    void SetCanvas(glm::ivec2 pixels, glm::vec2 cssSize);

    // A touch point changed; `id` is the browser's identifier of the finger.
    void TouchStart(long id, glm::vec2 css);
    void TouchMove(long id, glm::vec2 css);
    void TouchEnd(long id, glm::vec2 css);
    void MouseDown(glm::vec2 css);
    void MouseMove(glm::vec2 css);
    // Releases where the pointer last was: the page hears the release anywhere on it.
    void MouseUp();

    // Lifts the active finger where it last was (the tab went out of sight); true when one was down.
    bool Lift();
    bool down() const { return source_ != Source::None; }

    // Canvas pixels, origin bottom-left, of a CSS position.
    glm::vec2 ToScreen(glm::vec2 css) const;

  private:
    enum class Source { None, Touch, Mouse };

    void Press(Source source, glm::vec2 css);
    void Drag(glm::vec2 css);
    void Release(glm::vec2 css);

    hexapp::GameHost& game_;
    Source source_ = Source::None;
    long touchId_ = 0;
    glm::vec2 scale_{1.0f};
    float pixelHeight_ = 1.0f;
    glm::vec2 last_{0.0f};  // CSS
};

}  // namespace hexweb
