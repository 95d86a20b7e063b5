#pragma once
// The page's frame rate: the times of the last frames, for a steady rate (frames over the window
// they span) and the slowest frame in it, and what the page's own work took of each frame (the
// game and the GL calls; the rest is the browser's drawing and waiting).
#include <array>
#include <cstddef>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/RenderStats.h"

namespace hexweb {

class FrameMeter {
  public:
    static constexpr std::size_t kWindow = 120;

    // A frame begun at `milliseconds` (a monotonic clock) whose work took `workMilliseconds`.
    void Add(double milliseconds, double workMilliseconds);

    long frames() const { return frames_; }
    // Frames per second over the window; 0 before two frames.
    double rate() const;
    // The longest gap between two frames in the window, in milliseconds.
    double slowest() const;
    // The mean work per frame over the window, in milliseconds.
    double work() const;

    // {"frames", "fps", "slowestMs", "workMs", "width", "height", "drawCalls", "triangles",
    // "sceneWidth", "sceneHeight"}: these figures with the canvas' size and what the last frame
    // drew (the scene at its scene scale).
    std::string Json(const hex::RenderStats& drawn, glm::ivec2 pixels) const;

  private:
    std::array<double, kWindow> times_{};
    std::array<double, kWindow> work_{};
    long frames_ = 0;
};

}  // namespace hexweb
