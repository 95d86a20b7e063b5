/*
 * Keeps the start time and work time of the latest frames in two ring buffers that share one
 * index, the running frame count modulo kWindow. The figures are worked out afresh on each request
 * from the frames still held, at most kWindow of them.
 */
#include "web/src/FrameMeter.h"

#include <algorithm>

#include <fmt/format.h>

namespace hexweb {

void FrameMeter::Add(double milliseconds, double workMilliseconds) {
    times_[static_cast<std::size_t>(frames_) % kWindow] = milliseconds;
    work_[static_cast<std::size_t>(frames_) % kWindow] = workMilliseconds;
    ++frames_;
}

double FrameMeter::rate() const {
    const long held = std::min<long>(frames_, static_cast<long>(kWindow));
    if (held < 2) return 0.0;
    const double newest = times_[static_cast<std::size_t>(frames_ - 1) % kWindow];
    const double oldest = times_[static_cast<std::size_t>(frames_ - held) % kWindow];
    // Frames held span one gap fewer than their number: starts at 0, 10 and 20 ms give 2 * 1000 /
    // 20 = 100 frames per second.
    return newest > oldest ? static_cast<double>(held - 1) * 1000.0 / (newest - oldest) : 0.0;
}

double FrameMeter::slowest() const {
    const long held = std::min<long>(frames_, static_cast<long>(kWindow));
    double longest = 0.0;
    // Begins at the second frame held, as the one before the first may be overwritten.
    for (long i = frames_ - held + 1; i < frames_; ++i) {
        const double gap =
            times_[static_cast<std::size_t>(i) % kWindow] - times_[static_cast<std::size_t>(i - 1) % kWindow];
        longest = std::max(longest, gap);
    }
    return longest;
}

double FrameMeter::work() const {
    const long held = std::min<long>(frames_, static_cast<long>(kWindow));
    if (held == 0) return 0.0;
    double sum = 0.0;
    for (long i = frames_ - held; i < frames_; ++i)
        sum += work_[static_cast<std::size_t>(i) % kWindow];
    return sum / static_cast<double>(held);
}

std::string FrameMeter::Json(const hex::RenderStats& drawn, glm::ivec2 pixels) const {
    return fmt::format(
        R"({{"frames":{},"fps":{:.2f},"slowestMs":{:.2f},"workMs":{:.2f},"width":{},"height":{},"drawCalls":{},)"
        R"("triangles":{},"sceneWidth":{},"sceneHeight":{}}})",
        frames_, rate(), slowest(), work(), pixels.x, pixels.y, drawn.drawCalls, drawn.triangles,
        drawn.sceneWidth, drawn.sceneHeight);
}

}  // namespace hexweb
