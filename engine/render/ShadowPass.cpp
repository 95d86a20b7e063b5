/*
 * Draws ground shadows by rendering the caster batches again through a vertex shader that drops
 * each point onto a plane. Init has to succeed before Draw, because it builds the program and
 * looks up the uniform locations Draw writes. Draw then sets blend, depth and stencil state and
 * joins neighbouring batches into runs, one draw each.
 */
#include "engine/render/ShadowPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/GlCheck.h"
#include "engine/render/MeshBatcher.h"
#include "engine/render/SceneLight.h"

namespace hex {
namespace {

// uToSun points up towards the sun: its y must be above zero for the division to hold. With uToSun
// (0.6, 0.8, 0), a point 4 units above the plane moves by -0.6 * (4 / 0.8) = -3 in x.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uViewProjection;
uniform vec3 uToSun;
uniform float uPlaneY;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    // Slide each point down the sun's ray onto the plane; points below it stay where they are.
    float height = max(world.y - uPlaneY, 0.0);
    vec3 onPlane = world.xyz - uToSun * (height / uToSun.y);
    onPlane.y = uPlaneY;
    gl_Position = uViewProjection * vec4(onPlane, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 outColor;
void main() {
    outColor = uColor;
}
)";

}  // namespace

bool ShadowPass::Init(std::string& error) {
    if (!program_.Build("scene shadow", kVertexShader, kFragmentShader, error)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    toSun_ = program_.Uniform("uToSun");
    planeY_ = program_.Uniform("uPlaneY");
    color_ = program_.Uniform("uColor");
    return true;
}

void ShadowPass::Draw(const MeshBatcher& batches, const CameraView& view, RenderStats& stats) const {
    if (batches.casters().empty()) return;
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    const glm::vec3 toSun = SceneLight::ToSun();
    glUniform3fv(toSun_, 1, glm::value_ptr(toSun));
    glUniform1f(planeY_, SceneLight::kShadowPlaneY);
    glUniform4fv(color_, 1, glm::value_ptr(SceneLight::kShadowColor));

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    // The flattened faces turned to the sun wind the same way as seen from above; the rest are
    // covered by them, so culling keeps each shadow pixel to one fragment of each mesh.
    glEnable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    // The first fragment to pass raises the stencil from 0 to 1, so later ones at that pixel fail.
    // One hidden by depth leaves the 0 in place.
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    // A mesh's full and coarse batches lie side by side and share the coarse shadow: one draw.
    const std::vector<MeshBatch>& casters = batches.casters();
    for (std::size_t i = 0; i < casters.size();) {
        MeshBatch run = casters[i++];
        // The run's end moves as it grows: first 0, count 4 followed by first 4, count 2 becomes
        // one run of 6.
        while (i < casters.size() && casters[i].shadowMesh == run.shadowMesh &&
               casters[i].first == run.first + run.count) {
            run.count += casters[i++].count;
        }
        batches.Draw(run, true, stats);
    }
    glDisable(GL_STENCIL_TEST);
    // The depth mask also governs glClear, so left off it would block the next depth clear.
    glDepthMask(GL_TRUE);
    HEX_GL_CHECK("shadows");
}

}  // namespace hex
