#pragma once
// An OpenGL ES 3.0 context without any window or display server: EGL's surfaceless platform
// (Mesa's llvmpipe on a machine without a GPU) with a framebuffer object of a chosen size to draw
// into. Headless screenshots, the renderer's tests and its benchmarks draw here; the pixels are
// the same a window would show.
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hex {

class HeadlessGlContext {
  public:
    HeadlessGlContext() = default;
    ~HeadlessGlContext();
    HeadlessGlContext(const HeadlessGlContext&) = delete;
    HeadlessGlContext& operator=(const HeadlessGlContext&) = delete;

    // Makes the context current with a width x height colour and depth target bound. False with
    // the reason in error when the machine offers no such context.
    bool Create(int width, int height, std::string& error);
    // A new size for the target (the context stays); false for a size without area.
    bool Resize(int width, int height, std::string& error);
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint framebuffer() const { return framebuffer_; }
    void Destroy();

  private:
    bool CreateTarget(std::string& error);
    void DestroyTarget();

    void* display_ = nullptr;
    void* context_ = nullptr;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace hex
