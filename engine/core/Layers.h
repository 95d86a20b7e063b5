#pragma once
// Named layers (up to 32), as the physics and the game name them ("Object", "Ground", ...).
#include <cstdint>
#include <string>
#include <string_view>

namespace hex {

class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;

    // The layer's index, registering a new name on first use; Default (with an error) when full.
    static int NameToLayer(std::string_view name);
    // The name of a layer index, or "" for an unused one.
    static const std::string& LayerToName(int layer);
    static std::uint32_t Mask(std::string_view name) { return 1u << NameToLayer(name); }
};

}  // namespace hex
