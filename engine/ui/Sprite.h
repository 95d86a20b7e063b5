#pragma once
// An image loaded from content: RGBA, 8 bits per channel, rows from the top. The pixels are
// shared between every user of the same sprite (see Sprites).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hex {

struct Sprite {
    std::string path;  // resource path it was loaded from ("Atlas/UI/Icon_5_1")
    std::string name;  // last segment of the path ("Icon_5_1")
    int width = 0;
    int height = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> pixels;  // width * height * 4 bytes
};

}  // namespace hex
