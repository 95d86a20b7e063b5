#pragma once
// A float stored by its exact bits, so a value read back is the value written (no decimal
// round trip). memcpy rather than std::bit_cast: the web build's library lacks the latter.
#include <cstdint>
#include <cstring>

namespace hex {

inline std::uint32_t FloatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float FloatFromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace hex
