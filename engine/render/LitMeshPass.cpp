#include "engine/render/LitMeshPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/GlCheck.h"
#include "engine/render/MeshBatcher.h"
#include "engine/render/SceneLight.h"
#include "engine/render/VertexColourShader.h"

namespace hex {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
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
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

}  // namespace

bool LitMeshPass::Init(std::string& error) {
    if (!program_.Build("scene mesh", kVertexShader, kVertexColourFragmentShader, error)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    toSun_ = program_.Uniform("uToSun");
    sunColor_ = program_.Uniform("uSunColor");
    skyAmbient_ = program_.Uniform("uSkyAmbient");
    groundAmbient_ = program_.Uniform("uGroundAmbient");
    return true;
}

void LitMeshPass::UseWith(const CameraView& view) const {
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    const glm::vec3 toSun = SceneLight::ToSun();
    glUniform3fv(toSun_, 1, glm::value_ptr(toSun));
    glUniform3fv(sunColor_, 1, glm::value_ptr(SceneLight::kSunColor));
    glUniform3fv(skyAmbient_, 1, glm::value_ptr(SceneLight::kSkyAmbient));
    glUniform3fv(groundAmbient_, 1, glm::value_ptr(SceneLight::kGroundAmbient));
}

void LitMeshPass::DrawOpaque(const MeshBatcher& batches, const CameraView& view, RenderStats& stats) const {
    if (batches.opaque().empty()) return;
    UseWith(view);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    for (const MeshBatch& batch : batches.opaque())
        batches.Draw(batch, false, stats);
    HEX_GL_CHECK("opaque meshes");
}

void LitMeshPass::DrawTransparent(const MeshBatcher& batches, const CameraView& view,
                                  RenderStats& stats) const {
    if (batches.transparent().empty()) return;
    UseWith(view);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    for (const MeshBatch& batch : batches.transparent())
        batches.Draw(batch, false, stats);
    glDepthMask(GL_TRUE);
    HEX_GL_CHECK("transparent meshes");
}

}  // namespace hex
