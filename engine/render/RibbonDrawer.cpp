/*
 * Builds one triangle strip on the CPU from all trails and lines, then uploads and draws it in a
 * single call. For each trail or line, AddTrail or AddLine refills points_ and EmitRibbon must
 * follow at once, since it consumes points_ and appends the result to vertices_. Both vectors are
 * scratch space that keeps its capacity between frames.
 */
#include "engine/render/RibbonDrawer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/GlCheck.h"
#include "engine/render/RenderStats.h"
#include "engine/render/VertexColourShader.h"
#include "engine/visual/LineRenderer.h"
#include "engine/visual/TrailRenderer.h"

namespace hex {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr float kTinyLength = 1e-6f;

glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

RibbonDrawer::~RibbonDrawer() {
    Release();
}

// The names are zeroed, so a second call skips the deletions here. The destructor ends up here
// too, so unless Release ran earlier the GL context must still be current then.
void RibbonDrawer::Release() {
    program_.Release();
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    vertexArray_ = vertexBuffer_ = 0;
    bufferBytes_ = 0;
}

bool RibbonDrawer::Init(std::string& error) {
    if (!program_.Build("scene ribbons", kVertexShader, kVertexColourFragmentShader, error)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this call, so vertexBuffer_ must be bound
    // first. Draw later replaces only the buffer's storage, not its name, and the recorded layout
    // stays valid.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    HEX_GL_CHECK("ribbon buffers");
    return true;
}

void RibbonDrawer::AddTrail(const TrailRenderer& trail, const PoseBlend& poses) {
    points_.clear();
    const int count = trail.positionCount();
    for (int i = 0; i <= count; ++i) {  // index count is the object, where the frame draws it
        // 0 at the object, 1 for a point as old as the trail lasts.
        float age = 0.0f;
        // With a trail time of 2, a point aged 0.5 gets t = 0.25, so widths from 0.4 at the start
        // to 0 at the end give 0.3. A time of zero or less would divide badly, so the stored
        // points then take the end look.
        if (i < count) age = trail.time > 0.0f ? trail.GetAge(i) / trail.time : 1.0f;
        const float t = std::clamp(age, 0.0f, 1.0f);
        const glm::vec3 at = i < count ? trail.GetPosition(i) : poses.Position(trail.transform());
        points_.push_back({at, trail.startWidth + (trail.endWidth - trail.startWidth) * t,
                           Lerp(trail.startColor, trail.endColor, t)});
    }
}

void RibbonDrawer::AddLine(const LineRenderer& line) {
    points_.clear();
    const int count = line.positionCount();
    if (count == 0) return;
    const int ends = line.loop ? count + 1 : count;  // a loop comes back to its first point
    for (int i = 0; i < ends; ++i) {
        // A loop of 4 points makes 5 entries with t = 0, 0.25, 0.5, 0.75 and 1, the last one back
        // at point 0 with the end width and colour. A single point would divide by zero, so it
        // takes t = 0.
        const float t = ends > 1 ? static_cast<float>(i) / static_cast<float>(ends - 1) : 0.0f;
        points_.push_back({line.WorldPosition(i % count),
                           line.startWidth + (line.endWidth - line.startWidth) * t,
                           Lerp(line.startColor, line.endColor, t)});
    }
}

void RibbonDrawer::EmitRibbon(const glm::vec3& cameraPosition) {
    // Repeated points give no direction; they are dropped (the newest of a run stays).
    std::size_t kept = 0;
    // Compacts points_ in place: kept never runs ahead of i, so no unread point is overwritten.
    // Fewer than two distinct points emit nothing, which covers a trail with no stored points.
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (kept > 0 && glm::length(points_[i].position - points_[kept - 1].position) < kTinyLength) {
            points_[kept - 1] = points_[i];
            continue;
        }
        points_[kept++] = points_[i];
    }
    if (kept < 2) return;
    const bool joined = !vertices_.empty();
    const std::size_t start = vertices_.size();
    glm::vec3 lastSide(0.0f);
    for (std::size_t i = 0; i < kept; ++i) {
        const Point& p = points_[i];
        // Runs from the previous point to the next one, so a bend is shared by both its segments;
        // the first and last points use their single neighbour. Its length does not matter,
        // because the side is normalized below.
        const glm::vec3 tangent =
            points_[std::min(i + 1, kept - 1)].position - points_[i > 0 ? i - 1 : 0].position;
        glm::vec3 side = glm::cross(tangent, cameraPosition - p.position);
        const float length = glm::length(side);
        // Seen end-on, the ribbon keeps the last good side.
        side = length > kTinyLength ? side / length : lastSide;
        // Starts as zero, so a ribbon seen end-on from its very first point has no width there
        // until a usable side turns up.
        lastSide = side;
        const glm::vec3 half = side * (p.width * 0.5f);
        vertices_.push_back({p.position + half, ToVec4(p.color)});
        vertices_.push_back({p.position - half, ToVec4(p.color)});
    }
    if (joined) {
        // Two repeated vertices join this ribbon to the last one with triangles of no area.
        const Vertex first = vertices_[start];
        const Vertex previous = vertices_[start - 1];
        // After a ribbon ending in a and before one starting with b, the strip reads a, a, b, b,
        // and each triangle across the joint repeats a vertex. The two were copied beforehand
        // because insert may move the storage.
        vertices_.insert(vertices_.begin() + static_cast<std::ptrdiff_t>(start), {previous, first});
    }
}

void RibbonDrawer::Draw(const std::vector<const TrailRenderer*>& trails,
                        const std::vector<const LineRenderer*>& lines, const CameraView& view,
                        RenderStats& stats) {
    vertices_.clear();
    for (const TrailRenderer* trail : trails) {
        AddTrail(*trail, view.poses);
        EmitRibbon(view.position);
    }
    for (const LineRenderer* line : lines) {
        AddLine(*line);
        EmitRibbon(view.position);
    }
    if (vertices_.empty() || !program_.valid()) return;

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // Grows at least twofold, so a slowly lengthening trail does not change the size every frame:
    // from 1000 bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000.
    if (bytes > bufferBytes_) bufferBytes_ = std::max(bytes, bufferBytes_ * 2);
    // Fresh storage each frame lets the driver keep the old one for draws still reading it,
    // instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: a ribbon alpha of 0.3 over 1
    // gives 0.3 + 0.7 = 1, where the colour factors would give 0.79.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vertexArray_);
    const auto count = static_cast<int>(vertices_.size());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
    // The joining triangles are counted too: two ribbons of two points each make 4 + 2 + 4 = 10
    // vertices and 8 triangles, 4 of them without area. A strip that is not empty has at least 4
    // vertices.
    stats.Count(1, count - 2);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    HEX_GL_CHECK("ribbons");
}

}  // namespace hex
