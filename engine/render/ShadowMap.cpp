/*
 * Flattens the casting meshes onto the ground plane and draws them, together with the blobs, into
 * a texture fitted anew to the ground that is both shadowed and in view. Render drives the steps:
 * Allocate settles the texture's size, Fit derives the mapping from world to map out of that size,
 * and both kinds of shadow are then drawn through the clip-space form of that mapping. After
 * Render returns false, the texture and mapping may still be those of an earlier frame.
 */
#include "engine/render/ShadowMap.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/CameraView.h"
#include "engine/render/GlCheck.h"
#include "engine/render/MeshBatcher.h"
#include "engine/render/SceneLight.h"

namespace hex {
namespace {

// Depth is a constant 0 because the map is flat and drawn without a depth test. With the sun along
// (0.35, 1, -0.55), a point 2 above the plane moves by -0.7 in x and +1.1 in z.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform vec3 uToSun;
uniform float uPlaneY;
uniform vec4 uWorldToClip;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    // Slide each point down the sun's ray onto the plane; points below it stay where they are.
    float height = max(world.y - uPlaneY, 0.0);
    vec2 onPlane = world.xz - uToSun.xz * (height / uToSun.y);
    gl_Position = vec4(onPlane * uWorldToClip.xy + uWorldToClip.zw, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
out vec4 outColor;
void main() {
    outColor = vec4(1.0, 0.0, 0.0, 0.0);
}
)";

// Rays closer to level than this are taken to miss the ground.
constexpr float kLevelRay = 1e-6f;
// The mapped area is never thinner than this, so the mapping stays finite.
constexpr float kMinSpan = 1e-3f;

// The part of the plane y = planeY inside the view, as a box in x, z: where the frustum's twelve
// edges cross the plane.
GroundArea Footprint(const CameraView& view, float planeY) {
    // Unprojects the corners of the clip cube to get the frustum's corners in world space. The
    // bits of i pick the signs of x, y and z, so corner 5 is (1, -1, 1); dividing by w undoes the
    // perspective.
    const glm::mat4 toWorld = glm::inverse(view.viewProjection);
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 clip(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f);
        const glm::vec4 world = toWorld * clip;
        corners[i] = glm::vec3(world) / world.w;
    }
    GroundArea area;
    for (int a = 0; a < 8; ++a) {
        // Corners that differ in a single bit share an edge.
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (a & bit) continue;  // each edge once, from the corner with the bit clear
            const glm::vec3& p = corners[a];
            const glm::vec3& q = corners[a | bit];
            const float dp = p.y - planeY, dq = q.y - planeY;
            // Skips edges with both ends on the same side of the plane, and those nearly parallel
            // to it, where the division below would blow up. An end exactly on the plane still
            // counts as a crossing.
            if (dp * dq > 0.0f || std::abs(dp - dq) < kLevelRay) continue;
            // With p 3 above the plane and q 1 below it, the crossing lies 3 / (3 + 1) = 0.75 of
            // the way from p to q.
            const glm::vec3 hit = p + (q - p) * (dp / (dp - dq));
            area.Add({hit.x, hit.z}, {hit.x, hit.z});
        }
    }
    return area;
}

}  // namespace

ShadowMap::~ShadowMap() {
    Release();
}

// Zeroing the handles makes a second call harmless, which matters because the destructor calls
// this too. Clearing broken_ lets a later Init and Render try the driver again.
void ShadowMap::Release() {
    blobs_.Release();
    program_.Release();
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    width_ = height_ = 0;
    broken_ = false;
}

bool ShadowMap::Init(std::string& error) {
    if (!program_.Build("scene shadow map", kVertexShader, kFragmentShader, error)) return false;
    toSun_ = program_.Uniform("uToSun");
    planeY_ = program_.Uniform("uPlaneY");
    clipUniform_ = program_.Uniform("uWorldToClip");
    return blobs_.Init(error);
}

bool ShadowMap::Allocate(int width, int height) {
    // A refusal sticks until Release, so the formats are not tried again and the error is not
    // logged again on later frames.
    if (broken_) return false;
    if (texture_ && width == width_ && height == height_) return true;
    if (!texture_) glGenTextures(1, &texture_);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Stays bound on success and on failure alike; Render is the one that binds the caller's
    // target again.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // One channel is all the map needs; every ES 3 driver can draw into four.
    const GLenum formats[][3] = {{GL_R8, GL_RED, GL_UNSIGNED_BYTE}, {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE}};
    for (const auto& format : formats) {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format[0]), width, height, 0, format[1], format[2],
                     nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            width_ = width;
            height_ = height;
            HEX_GL_CHECK("shadow map");
            return true;
        }
    }
    Log::Error("ShadowMap: the driver cannot draw into a {}x{} texture; shadows are left out", width, height);
    broken_ = true;
    return false;
}

// Spreads the map over the overlap of the shadowed ground and the ground in view, so no texels go
// to spots outside either. Needs width_ and height_ from Allocate. False means that the two areas
// do not overlap.
bool ShadowMap::Fit(const MeshBatcher& batches, const CameraView& view) {
    const GroundArea& shadows = batches.shadowArea();
    if (shadows.empty()) return false;
    const GroundArea seen = Footprint(view, SceneLight::kShadowPlaneY);
    if (seen.empty()) return false;
    const glm::vec2 low = glm::max(shadows.min, seen.min);
    const glm::vec2 high = glm::min(shadows.max, seen.max);
    if (low.x >= high.x || low.y >= high.y) return false;
    // A one-texel border stays clear: lookups beyond the mapped area read no shadow.
    const glm::vec2 border(1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
    // For a map 100 texels wide over x from 0 to 49, the border is 0.01, the scale 0.98 / 49 =
    // 0.02 and the offset 0.01. So x = 0 maps to 0.01 and x = 49 to 0.99, and a texel covers 1 /
    // (0.02 * 100) = 0.5 world units.
    const glm::vec2 scale = (1.0f - 2.0f * border) / glm::max(high - low, glm::vec2(kMinSpan));
    const glm::vec2 offset = border - low * scale;
    worldToMap_ = glm::vec4(scale, offset);
    texel_ = std::max(1.0f / (scale.x * static_cast<float>(width_)),
                      1.0f / (scale.y * static_cast<float>(height_)));
    // The same mapping moved from the texture's 0..1 range to clip space's -1..1, so what is drawn
    // at a spot is found there when the map is read.
    worldToClip_ = glm::vec4(2.0f * scale, 2.0f * offset - 1.0f);
    return true;
}

bool ShadowMap::Render(const MeshBatcher& batches, const CameraView& view, GLuint target,
                       RenderStats& stats) {
    if (batches.blobs().empty() && batches.meshCasters().empty()) return false;
    // A view 1920 pixels wide gets a map 768 texels wide; the lower limit of 1 keeps a tiny view
    // from asking for an empty texture.
    const int width = std::max(1, static_cast<int>(std::lround(view.width * kTexelsPerPixel)));
    const int height = std::max(1, static_cast<int>(std::lround(view.height * kTexelsPerPixel)));
    // Allocate has to come first, since Fit takes its border from the allocated size. Either may
    // fail with the map's framebuffer bound, hence the rebinding.
    if (!Allocate(width, height) || !Fit(batches, view)) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // GL_MAX keeps the larger of the old and new values and ignores the blend factors, so none
    // need setting here.
    glBlendEquation(GL_MAX);
    DrawMeshShadows(batches, stats);
    blobs_.Draw(batches.blobs(), worldToClip_, texel_, stats);
    // The blend equation is global GL state: left at GL_MAX, it would change how later blended
    // passes mix their colours.
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    HEX_GL_CHECK("shadow map");
    return true;
}

void ShadowMap::DrawMeshShadows(const MeshBatcher& batches, RenderStats& stats) const {
    const std::vector<MeshBatch>& casters = batches.meshCasters();
    if (casters.empty()) return;
    program_.Use();
    const glm::vec3 toSun = SceneLight::ToSun();
    glUniform3fv(toSun_, 1, glm::value_ptr(toSun));
    glUniform1f(planeY_, SceneLight::kShadowPlaneY);
    glUniform4fv(clipUniform_, 1, glm::value_ptr(worldToClip_));
    // A mesh's full and coarse batches lie side by side and share the coarse shadow: one draw.
    for (std::size_t i = 0; i < casters.size();) {
        // Works on a copy, so the batcher's list stays as it is. A run with first 10 and count 4
        // absorbs a neighbour of the same shadowMesh that starts at 14; with 3 there, one draw
        // covers 7.
        MeshBatch run = casters[i++];
        while (i < casters.size() && casters[i].shadowMesh == run.shadowMesh &&
               casters[i].first == run.first + run.count) {
            run.count += casters[i++].count;
        }
        batches.Draw(run, true, stats);
    }
}

}  // namespace hex
