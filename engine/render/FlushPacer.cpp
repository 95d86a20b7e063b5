/*
 * Compares the running triangle count with the count at the last flush and calls glFlush once the
 * gap is large enough. Detect needs a current GL context; until it finds a software renderer, both
 * flush calls do nothing.
 */
#include "engine/render/FlushPacer.h"

#include <GLES3/gl3.h>

#include "engine/render/RenderStats.h"

namespace hex {

void FlushPacer::Detect() {
    const GLubyte* renderer = glGetString(GL_RENDERER);
    enabled_ = renderer != nullptr && IsSoftware(reinterpret_cast<const char*>(renderer));
    flushedAt_ = 0;
}

bool FlushPacer::IsSoftware(std::string_view renderer) {
    return renderer.find("llvmpipe") != std::string_view::npos ||
           renderer.find("softpipe") != std::string_view::npos;
}

void FlushPacer::AfterDraw(const RenderStats& stats) {
    if (enabled_ && stats.triangles - flushedAt_ >= kTrianglesPerFlush) Flush(stats);
}

void FlushPacer::Flush(const RenderStats& stats) {
    // An unchanged count means nothing was drawn since the last flush.
    if (!enabled_ || stats.triangles == flushedAt_) return;
    glFlush();
    flushedAt_ = stats.triangles;
}

}  // namespace hex
