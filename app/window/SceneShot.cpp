/*
 * Draws a scene off screen and hands it back as pixels or writes it as a PNG; Write encodes only
 * what Take managed to draw. Each shot makes its own context and renderer, so nothing is kept
 * between shots.
 */
#include "app/window/SceneShot.h"

#include "engine/render/HeadlessGlContext.h"
#include "engine/render/Renderer.h"

namespace hexapp {

bool SceneShot::Take(hex::Scene& scene, int width, int height, hex::Pixels& pixels, std::string& error) {
    hex::HeadlessGlContext context;
    if (!context.Create(width, height, error)) {
        error = "no GL context for the screenshot: " + error;
        return false;
    }
    hex::Renderer renderer;
    if (!renderer.Init(error)) {
        error = "the renderer does not start: " + error;
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, context.framebuffer());
    renderer.Render(scene, width, height);
    pixels = hex::Screenshot::Read(width, height);
    // Must come while the context, destroyed on return, still exists.
    renderer.Shutdown();
    return true;
}

bool SceneShot::Write(hex::Scene& scene, int width, int height, const std::string& path, std::string& error) {
    hex::Pixels pixels;
    return Take(scene, width, height, pixels, error) && hex::Screenshot::WritePng(pixels, path, error);
}

}  // namespace hexapp
