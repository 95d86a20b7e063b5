#include "engine/render/SceneTarget.h"

#include "engine/core/Log.h"
#include "engine/render/GlCheck.h"

namespace hex {

SceneTarget::~SceneTarget() {
    Release();
}

void SceneTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    pixels_ = {0, 0};
}

bool SceneTarget::Bind(glm::ivec2 pixels) {
    if (broken_) return false;
    if (framebuffer_ && pixels == pixels_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    Release();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixels.x, pixels.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, pixels.x, pixels.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("SceneTarget: the driver cannot draw into a {}x{} framebuffer; the scene is drawn at full size",
                   pixels.x, pixels.y);
        Release();
        broken_ = true;
        return false;
    }
    pixels_ = pixels;
    HEX_GL_CHECK("scene target");
    return true;
}

void SceneTarget::StretchOnto(GLuint target, glm::ivec2 targetPixels) const {
    glDisable(GL_SCISSOR_TEST);  // a blit is clipped by it
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, pixels_.x, pixels_.y, 0, 0, targetPixels.x, targetPixels.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    HEX_GL_CHECK("scene stretch");
}

}  // namespace hex
