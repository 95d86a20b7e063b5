#pragma once
// A screenshot without any window or display server: the scene drawn once by the renderer into a
// surfaceless EGL context of the screen's size, read back, and written as a PNG file. The pixels
// are those the window would show at that frame.
#include <string>

#include "engine/render/Screenshot.h"

namespace hex {
class Scene;
}  // namespace hex

namespace hexapp {

class SceneShot {
  public:
    // The scene as width x height pixels; false with the reason when no GL context can be made
    // or the renderer does not start.
    static bool Take(hex::Scene& scene, int width, int height, hex::Pixels& pixels, std::string& error);
    // Take, then the PNG at path; false with the reason.
    static bool Write(hex::Scene& scene, int width, int height, const std::string& path, std::string& error);
};

}  // namespace hexapp
