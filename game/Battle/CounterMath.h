#pragma once
// Integer arithmetic for the stored counters. A counter read from the store may hold any 32-bit
// value, so differences and increments are taken in 64 bits and pinned to the int range instead
// of overflowing.
#include <cstdint>
#include <limits>

namespace hexgame {

constexpr std::int32_t ClampToInt32(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < low ? low : (value > high ? high : value));
}

constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    return ClampToInt32(static_cast<std::int64_t>(a) + b);
}

constexpr std::int32_t SaturatingSub(std::int32_t a, std::int32_t b) {
    return ClampToInt32(static_cast<std::int64_t>(a) - b);
}

}  // namespace hexgame
