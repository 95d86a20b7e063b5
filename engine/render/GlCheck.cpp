/*
 * Drains the pending GL errors and logs each by name with the call site passed in. GlCheck needs a
 * current context.
 */
#include "engine/render/GlCheck.h"

#include "engine/core/Log.h"

namespace hex {

const char* GlErrorName(GLenum code) {
    switch (code) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "unknown GL error";
    }
}

bool GlCheck(const char* what, const char* file, int line) {
    bool clean = true;
    // A lost context reports forever; a bound keeps the loop finite.
    for (int i = 0; i < 16; ++i) {
        // Each call returns and clears one error flag, so several may be pending. An error from an
        // earlier unchecked call also surfaces here, under this call's label.
        const GLenum code = glGetError();
        if (code == GL_NO_ERROR) break;
        clean = false;
        Log::Error("GL error {} (0x{:04x}) after {} at {}:{}", GlErrorName(code), code, what, file, line);
    }
    return clean;
}

}  // namespace hex
