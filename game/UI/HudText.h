#pragma once
// How the HUD writes its numbers so the largest of each fits its panel on one line: gold up to
// 99,999 with digit grouping, beyond it in a compact form of at most four characters (123K, 1.2M,
// 2.1B, rounded down so it never shows more than the player has); the level as players count it.
#include <cstdint>
#include <string>

namespace hexgame {

class HudText {
  public:
    // Largest amount written in full.
    static constexpr std::int64_t kLargestInFull = 99'999;

    static std::string Gold(std::int64_t gold);
    // "1,234,567" (negative amounts keep their sign).
    static std::string Grouped(std::int64_t value);
    // "LEVEL 3" for level index 2.
    static std::string Level(std::int32_t levelIndex);
};

}  // namespace hexgame
