#pragma once
// A linked GLSL ES 3.00 shader program. Build compiles both stages and links them; a failure
// gives the driver's compile or link log (also logged as an error), so a broken shader says why.
#include <GLES3/gl3.h>

#include <string>
#include <string_view>

namespace hex {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    // name labels the messages ("scene mesh"). Needs a current GL context.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               std::string& error);
    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    void Use() const { glUseProgram(id_); }
    // -1 for a uniform the program does not have (the driver may drop unused ones).
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void Release();

  private:
    GLuint id_ = 0;
};

}  // namespace hex
