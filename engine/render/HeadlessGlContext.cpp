/*
 * Sets up an OpenGL ES context through EGL without a surface, and a framebuffer object to stand in
 * for the window. Create goes through display, config, context and target in that order, storing
 * each handle as soon as it exists, so that Destroy can undo a setup that stopped halfway. Resize
 * replaces only the target and keeps the context. The GL calls act on the current context, which
 * Create leaves current on the calling thread.
 */
#include "engine/render/HeadlessGlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/render/LibraryPin.h"

namespace hex {

namespace {

// Looks for a whole word in the space-separated list, since strstr alone would also find a name
// inside a longer one: EGL_EXT_platform is found within EGL_EXT_platform_base, but the character
// after it is an underscore, so the search goes on. A null list has no extensions.
bool HasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

// eglGetError reports on the latest EGL call and resets the error, so this has to run right after
// the failing call and before Destroy makes more of them.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

HeadlessGlContext::~HeadlessGlContext() {
    Destroy();
}

bool HeadlessGlContext::Create(int width, int height, std::string& error) {
    Destroy();
    if (width <= 0 || height <= 0) {
        error = "a headless GL target needs a size with area";
        return false;
    }
    // Asked without a display, EGL lists its client extensions, or returns null if it cannot;
    // HasExtension takes null as not found.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "EGL offers no surfaceless platform (EGL_MESA_platform_surfaceless; install libegl-mesa0)";
        return false;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        error = "EGL has no eglGetPlatformDisplayEXT";
        return false;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        error = EglError("eglInitialize on the surfaceless platform");
        return false;
    }
    // From here on a failure must go through Destroy, which terminates the display; the earlier
    // exits have nothing stored to undo.
    display_ = display;
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // Surfaceless drawing needs no surface type; some drivers list no pbuffer configs, so retry
    // without it.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs == 0) {
        const EGLint anyConfig[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        if (!eglChooseConfig(display, anyConfig, &config, 1, &configs) || configs == 0) {
            error = EglError("eglChooseConfig for OpenGL ES 3");
            Destroy();
            return false;
        }
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = EglError("eglBindAPI(OpenGL ES)");
        Destroy();
        return false;
    }
    // The attribute list is pairs of name and value, closed by EGL_NONE.
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = EglError("eglCreateContext(OpenGL ES 3.0)");
        Destroy();
        return false;
    }
    context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = EglError("eglMakeCurrent without a surface");
        Destroy();
        return false;
    }
    // CreateTarget reads the size from these members, so they are set first.
    width_ = width;
    height_ = height;
    if (!CreateTarget(error)) {
        Destroy();
        return false;
    }
    // The driver is loaded by now, so it is among the libraries that get pinned.
    LibraryPin::PinLoaded();
    return true;
}

bool HeadlessGlContext::Resize(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "a headless GL target needs a size with area";
        return false;
    }
    // The same size keeps the existing target along with its pixels.
    if (width == width_ && height == height_) return true;
    DestroyTarget();
    width_ = width;
    height_ = height;
    return CreateTarget(error);
}

// Makes the renderbuffers and the framebuffer at width_ x height_, and leaves the framebuffer
// bound with a viewport covering all of it. On failure the names stay in the members for
// DestroyTarget to delete.
bool HeadlessGlContext::CreateTarget(std::string& error) {
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    // One renderbuffer serves both depth and stencil, as its format packs the two together.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the headless framebuffer is incomplete";
        return false;
    }
    glViewport(0, 0, width_, height_);
    return true;
}

void HeadlessGlContext::DestroyTarget() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
}

void HeadlessGlContext::Destroy() {
    // The target goes first, while its context still exists. If eglMakeCurrent failed in Create,
    // the three names are still 0 and no GL call is made.
    if (context_ != nullptr) DestroyTarget();
    if (display_ != nullptr) {
        // EGL puts off destroying a context that is current, so it is let go before
        // eglDestroyContext.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_ != nullptr) eglDestroyContext(display_, context_);
        eglTerminate(display_);
    }
    display_ = context_ = nullptr;
    width_ = height_ = 0;
}

}  // namespace hex
