#pragma once
// Software rasterizers (Mesa's llvmpipe and softpipe) bin a frame's draws and start rasterizing
// them only when flushed: their threads idle while the draws are made, then the draws wait on
// them. Flushing every twenty thousand triangles or so hands each stretch of the frame to the
// rasterizer threads while the next is being made. GPUs need no such help, and on the tiled GPUs
// of phones a flush in mid-frame costs a store and reload of the tiles, so only software
// renderers are paced.
#include <string_view>

namespace hex {

struct RenderStats;

class FlushPacer {
  public:
    // Triangles submitted between flushes: enough to keep the rasterizer threads busy, few enough
    // that the frame's first stretch starts early (measured on the heavy scene, 2 cores).
    static constexpr int kTrianglesPerFlush = 20000;

    // Reads which renderer the current context has.
    void Detect();
    // Whether the renderer (GL_RENDERER) rasterizes in software and so gains from pacing.
    static bool IsSoftware(std::string_view renderer);
    bool enabled() const { return enabled_; }

    void BeginFrame() { flushedAt_ = 0; }
    // After a draw counted in stats: flushes once enough triangles have come since the last one.
    void AfterDraw(const RenderStats& stats);
    // Hands over everything drawn so far (at the end of a pass whose work can start at once).
    void Flush(const RenderStats& stats);

  private:
    bool enabled_ = false;
    int flushedAt_ = 0;  // stats.triangles at the last flush
};

}  // namespace hex
