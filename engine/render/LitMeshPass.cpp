/*
 * Draws the batches MeshBatcher has grouped, using two programs made from one vertex shader: a
 * plain lit one and one that also samples the shadow map. Init must succeed before any drawing. In
 * a frame DrawOpaque comes before DrawTransparent, since blending needs the finished colours and
 * depths behind it. Both set the blend, depth write and culling state they depend on, but leave
 * the depth test as the caller set it.
 */
#include "engine/render/LitMeshPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/FlushPacer.h"
#include "engine/render/GlCheck.h"
#include "engine/render/MeshBatcher.h"
#include "engine/render/SceneLight.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/VertexColourShader.h"

namespace hex {
namespace {

// Both variants share it; the receivers' also find their spot in the shadow map.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec3 aEmission;
uniform mat4 uViewProjection;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 vColor;
#ifdef RECEIVES_SHADOWS
uniform vec4 uWorldToMap;
out vec2 vShadowUv;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 linear = mat3(model);
    // For a rotation times a scale the normal matrix is the model's linear part over the
    // squared scale of each axis (no inverse needed).
    vec3 axisScale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vec3 normal = linear * (aNormal / max(axisScale2, vec3(1e-12)));
    float len = length(normal);
    normal = len > 0.0 ? normal / len : vec3(0.0, 1.0, 0.0);
    float sun = max(dot(normal, uToSun), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
    vColor = vec4(aColor.rgb * (ambient + uSunColor * sun) + aEmission, aColor.a);
    vec4 world = model * vec4(aPosition, 1.0);
#ifdef RECEIVES_SHADOWS
    vShadowUv = world.xz * uWorldToMap.xy + uWorldToMap.zw;
#endif
    gl_Position = uViewProjection * world;
}
)";

// The map's red channel says how deep in shadow the pixel is, and the shadow colour's alpha caps
// the effect: with alpha 0.4 and a red value of 0.5, shade is 0.2, so the pixel moves a fifth of
// the way to the shadow colour. The mesh's own alpha is kept.
constexpr const char* kReceivingFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uShadowMap;
uniform vec4 uShadowColor;
in vec4 vColor;
in vec2 vShadowUv;
out vec4 outColor;
void main() {
    float shade = uShadowColor.a * texture(uShadowMap, vShadowUv).r;
    outColor = vec4(mix(vColor.rgb, uShadowColor.rgb, shade), vColor.a);
}
)";

}  // namespace

// GLSL wants the version directive before anything else, so it is put in front here, followed by
// the define that switches on the shadow parts. The plain variant has no shadow uniforms, so their
// locations come back as -1.
bool LitMeshPass::Program::Build(const char* name, bool receivesShadows, std::string& error) {
    const std::string vertex = std::string("#version 300 es\n") +
                               (receivesShadows ? "#define RECEIVES_SHADOWS\n" : "") + kVertexShader;
    const char* fragment = receivesShadows ? kReceivingFragmentShader : kVertexColourFragmentShader;
    if (!program.Build(name, vertex, fragment, error)) return false;
    viewProjection = program.Uniform("uViewProjection");
    toSun = program.Uniform("uToSun");
    sunColor = program.Uniform("uSunColor");
    skyAmbient = program.Uniform("uSkyAmbient");
    groundAmbient = program.Uniform("uGroundAmbient");
    worldToMap = program.Uniform("uWorldToMap");
    shadowMap = program.Uniform("uShadowMap");
    shadowColor = program.Uniform("uShadowColor");
    return true;
}

// glUniform calls write to the program in use, so Use has to come first. The program stays in use
// for the draws that follow.
void LitMeshPass::Program::UseWith(const CameraView& view) const {
    program.Use();
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    const glm::vec3 sun = SceneLight::ToSun();
    glUniform3fv(toSun, 1, glm::value_ptr(sun));
    glUniform3fv(sunColor, 1, glm::value_ptr(SceneLight::kSunColor));
    glUniform3fv(skyAmbient, 1, glm::value_ptr(SceneLight::kSkyAmbient));
    glUniform3fv(groundAmbient, 1, glm::value_ptr(SceneLight::kGroundAmbient));
}

// Stops at the first failure, so error holds the message of the program that failed.
bool LitMeshPass::Init(std::string& error) {
    return lit_.Build("scene mesh", false, error) && receiving_.Build("scene shadowed mesh", true, error);
}

void LitMeshPass::Release() {
    lit_.program.Release();
    receiving_.program.Release();
}

void LitMeshPass::DrawOpaque(const MeshBatcher& batches, const CameraView& view, const ShadowMap* shadows,
                             FlushPacer& pacer, RenderStats& stats) const {
    if (batches.opaque().empty() && batches.receivers().empty()) return;
    glDisable(GL_BLEND);
    // glDepthMask also governs clearing and may have been left off by another pass; these meshes
    // must write depth to hide what lies behind them.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    lit_.UseWith(view);
    for (const MeshBatch& batch : batches.opaque()) {
        batches.Draw(batch, false, stats);
        pacer.AfterDraw(stats);
    }
    if (!batches.receivers().empty()) {
        // Without a shadow map, lit_ is still in use from above, even if there were no opaque
        // batches, and the receivers are drawn plainly lit with it.
        if (shadows) {
            receiving_.UseWith(view);
            glUniform4fv(receiving_.worldToMap, 1, glm::value_ptr(shadows->worldToMap()));
            glUniform4fv(receiving_.shadowColor, 1, glm::value_ptr(SceneLight::kShadowColor));
            // The sampler takes the number of a texture unit, not a texture name; 0 matches
            // GL_TEXTURE0 below.
            glUniform1i(receiving_.shadowMap, 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, shadows->texture());
        }
        for (const MeshBatch& batch : batches.receivers()) {
            batches.Draw(batch, false, stats);
            pacer.AfterDraw(stats);
        }
    }
    HEX_GL_CHECK("opaque meshes");
}

void LitMeshPass::DrawTransparent(const MeshBatcher& batches, const CameraView& view,
                                  RenderStats& stats) const {
    if (batches.transparent().empty()) return;
    lit_.UseWith(view);
    glEnable(GL_BLEND);
    // Colour is weighted by the source alpha, while alpha itself uses factor 1 so that an opaque
    // target stays opaque: alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give
    // 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // With depth writes off, a transparent surface does not block another one drawn later behind
    // it; opaque meshes still hide both when the depth test is on.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    for (const MeshBatch& batch : batches.transparent())
        batches.Draw(batch, false, stats);
    // Switched back on because glClear leaves the depth buffer untouched while the mask is off.
    glDepthMask(GL_TRUE);
    HEX_GL_CHECK("transparent meshes");
}

}  // namespace hex
