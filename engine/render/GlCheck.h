#pragma once
// GL error checks for debug builds: HEX_GL_CHECK("what") after a GL call logs every pending error
// with where it was raised. Release builds compile it away (glGetError stalls a GPU pipeline).
#include <GLES3/gl3.h>

namespace hex {

// Logs and clears every pending GL error; true when there was none.
bool GlCheck(const char* what, const char* file, int line);
// The name of a GL error code ("GL_INVALID_ENUM").
const char* GlErrorName(GLenum code);

}  // namespace hex

#ifdef NDEBUG
#define HEX_GL_CHECK(what) ((void)0)
#else
#define HEX_GL_CHECK(what) ::hex::GlCheck(what, __FILE__, __LINE__)
#endif
