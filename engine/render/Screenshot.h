#pragma once
// Reading what was drawn and writing it as a PNG file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hex {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel

    // The pixel at (x, y), y from the top; {0,0,0,0} outside.
    std::uint32_t At(int x, int y) const;
};

class Screenshot {
  public:
    // The bound framebuffer's colour, width x height from its lower-left corner, turned top row
    // first (GL reads bottom-up, images store top-down).
    static Pixels Read(int width, int height);
    // False with the reason when the file cannot be written.
    static bool WritePng(const Pixels& pixels, const std::string& path, std::string& error);
};

}  // namespace hex
