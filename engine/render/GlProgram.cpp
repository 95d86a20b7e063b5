/*
 * Compiles two shader stages, links them and keeps the resulting program as the sole owner of its
 * GL name. An id_ of 0 means there is no program, and Release, the moves and Build all keep to
 * that. Building and releasing a program need the GL context current, and that includes destroying
 * an object that still holds one.
 */
#include "engine/render/GlProgram.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace hex {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero. With no log there is still one zero byte,
    // so the result is an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// 0 with the log in error when the stage does not compile.
GLuint Compile(GLenum stage, std::string_view source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // The length is passed explicitly because a string_view need not end in a zero.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    Release();
}

// Leaves 0 in the source, so only one object deletes the program.
GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        Release();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void GlProgram::Release() {
    if (id_ != 0) glDeleteProgram(id_);
    id_ = 0;
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                      std::string& error) {
    // The old program goes first, so a failed build leaves the object empty rather than holding
    // the previous program.
    Release();
    std::string log;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (vertex == 0) {
        error = "shader \"" + std::string(name) + "\": vertex stage does not compile: " + log;
        Log::Error("{}", error);
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (fragment == 0) {
        glDeleteShader(vertex);
        error = "shader \"" + std::string(name) + "\": fragment stage does not compile: " + log;
        Log::Error("{}", error);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them when the program is
    // deleted, so no later path has to.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log has to be read before the program is deleted.
        error = "shader \"" + std::string(name) + "\": does not link: " + ProgramLog(program);
        glDeleteProgram(program);
        Log::Error("{}", error);
        return false;
    }
    id_ = program;
    return true;
}

}  // namespace hex
