#pragma once
// The UI's arrowhead sprites: the UI does not rotate images, so each of kSteps compass directions
// is a sprite of its own on the UI atlas, "pointer_0" pointing up and each next one 360 / kSteps
// degrees clockwise. White, tinted by the image colour.
#include <string>
#include <string_view>

namespace hexgame {

struct PointerSprite {
    static constexpr int kSteps = 16;
    static constexpr std::string_view kAtlas = "UI";

    // The step closest to a compass direction (degrees, clockwise from up, any value).
    static int Step(float direction);
    // The sprite of a step: "pointer_<step>".
    static std::string Name(int step);
};

}  // namespace hexgame
