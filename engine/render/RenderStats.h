#pragma once
// What one rendered frame cost the GPU side: draw calls, instances and triangles submitted.
// Every draw goes through Count, so the figures are the frame's whole.
namespace hex {

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int sceneWidth = 0, sceneHeight = 0;  // the pixels the scene was drawn at

    void Count(int instanceCount, int trianglesEach) {
        ++drawCalls;
        instances += instanceCount;
        triangles += instanceCount * trianglesEach;
    }
    void Reset() { *this = RenderStats{}; }
};

}  // namespace hex
