#pragma once
// Trails and lines as flat ribbons turned toward the camera, all of them in one dynamic vertex
// buffer and one draw (a triangle strip, ribbons joined by degenerate triangles), blended over
// the scene without depth writes.
//
// A trail runs from its oldest point to the object's position now: width and colour go from
// endWidth/endColor at a point as old as the trail's time to startWidth/startColor at the object.
// A line goes from startWidth/startColor at its first point to endWidth/endColor at its last.
#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/GlProgram.h"

namespace hex {

class LineRenderer;
class PoseBlend;
class TrailRenderer;
struct CameraView;
struct RenderStats;

class RibbonDrawer {
  public:
    RibbonDrawer() = default;
    ~RibbonDrawer();
    RibbonDrawer(const RibbonDrawer&) = delete;
    RibbonDrawer& operator=(const RibbonDrawer&) = delete;

    bool Init(std::string& error);
    void Draw(const std::vector<const TrailRenderer*>& trails, const std::vector<const LineRenderer*>& lines,
              const CameraView& view, RenderStats& stats);
    void Release();

  private:
    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
    };
    struct Point {
        glm::vec3 position;
        float width;
        Color color;
    };
    void AddTrail(const TrailRenderer& trail, const PoseBlend& poses);
    void AddLine(const LineRenderer& line);
    // Turns points_ into one ribbon at the end of the strip.
    void EmitRibbon(const glm::vec3& cameraPosition);

    GlProgram program_;
    GLint viewProjection_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::size_t bufferBytes_ = 0;
    std::vector<Point> points_;
    std::vector<Vertex> vertices_;
};

}  // namespace hex
