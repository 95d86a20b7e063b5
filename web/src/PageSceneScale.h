#pragma once
// The 3D scene's scale on the page (engine/render/RenderScale): at most two device pixels per
// CSS pixel (a phone at 3x draws the scene at two thirds of its pixels, the UI at all of them),
// a share of that fixed by the device store's "RenderScale", or chosen from how long the
// animation frames run. The device pixel ratio is read every frame: a window moved to another
// screen changes it.
#include "engine/render/RenderScale.h"

namespace hex {
class Renderer;
}  // namespace hex

namespace hexweb {

class PageSceneScale {
  public:
    static constexpr double kDevicePixelsPerCssPixel = 2.0;

    // uncapped: the scene at every device pixel (the figure of the page before the cap).
    void Use(const hex::RenderScale::Setting& setting, bool uncapped = false);
    // One animation frame, `seconds` after the one before (0 for the first after a break):
    // sets the renderer's scene scale for it.
    void Frame(double seconds, hex::Renderer& renderer);

  private:
    hex::RenderScale scale_;
    bool uncapped_ = false;
};

}  // namespace hexweb
