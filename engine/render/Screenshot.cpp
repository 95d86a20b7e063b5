/*
 * Copies the framebuffer into memory with its rows flipped to run from the top, looks up single
 * pixels in that copy and saves it as a PNG.
 */
#include "engine/render/Screenshot.h"

#include <GLES3/gl3.h>

#include <cerrno>
#include <cstring>

#include <stb_image_write.h>

namespace hex {

std::uint32_t Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    // Red lands in the highest byte and alpha in the lowest: opaque red reads as 0xFF0000FF.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

Pixels Screenshot::Read(int width, int height) {
    Pixels pixels;
    if (width <= 0 || height <= 0) return pixels;
    pixels.width = width;
    pixels.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * height);
    // Rows must be tightly packed to match the buffer: under an alignment of 8, a row of 3 pixels
    // (12 bytes) would be padded to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    pixels.rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels.rgba[row * y], &bottomUp[row * (height - 1 - y)], row);
    return pixels;
}

bool Screenshot::WritePng(const Pixels& pixels, const std::string& path, std::string& error) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        error = "nothing to write: the picture is empty";
        return false;
    }
    // Cleared first so that an older failure's errno is not reported as the reason for this one.
    errno = 0;
    if (stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4) ==
        0) {
        error =
            "cannot write " + path + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace hex
