/*
 * Runs the passes of one scene frame over data gathered once at its start. The collector's lists
 * and camera give the view, the view and meshes give the batches, and the passes then read these
 * without walking the scene again. Shadows come before the clear because the opaque pass samples
 * them, and blended passes come after the opaque one so that they mix with finished colours.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/GlCheck.h"
#include "engine/render/RenderStats.h"
#include "engine/visual/Camera.h"

namespace hex {

bool SceneRenderer::Init(std::string& error) {
    pacer_.Detect();
    return lit_.Init(error) && shadows_.Init(error) && particles_.Init(error) && ribbons_.Init(error);
}

void SceneRenderer::Release() {
    lit_.Release();
    shadows_.Release();
    particles_.Release();
    ribbons_.Release();
    batcher_.Release();
    meshes_.Release();
}

void SceneRenderer::BeginFrame(int width, int height) {
    const Camera* camera = collector_.camera();
    const Color background = camera ? camera->backgroundColor : Camera::kDefaultBackground;
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the write masks, so leftovers from an earlier pass would
    // leave parts of the target uncleared. Both are reset before the clear.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The view mirrors the right-handed world (see CameraView): front faces wind clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    HEX_GL_CHECK("scene clear");
}

void SceneRenderer::EndFrame() {
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

const CameraView& SceneRenderer::Render(const Scene& scene, int width, int height, RenderStats& stats) {
    collector_.Collect(scene);
    view_ = CameraView::Of(collector_.camera(), width, height, PoseBlend::Now());
    batcher_.Build(collector_.meshes(), view_);
    pacer_.BeginFrame();
    GLint target = 0;
    // Read before the shadow pass, which draws into a target of its own and is given this one.
    // BeginFrame follows it to set the viewport and state for the scene.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    const bool shadowed = shadows_.Render(batcher_, view_, static_cast<GLuint>(target), stats);
    BeginFrame(width, height);
    lit_.DrawOpaque(batcher_, view_, shadowed ? &shadows_ : nullptr, pacer_, stats);
    lit_.DrawTransparent(batcher_, view_, stats);
    particles_.Draw(collector_.particleSystems(), view_, stats);
    ribbons_.Draw(collector_.trails(), collector_.lines(), view_, stats);
    // What the scene drew can be rasterized while the UI is laid out and drawn.
    pacer_.Flush(stats);
    EndFrame();
    // Refers to the member, so the next Render overwrites what the caller holds.
    return view_;
}

}  // namespace hex
