/*
 * Turns gold, plain counts and level indices into short display strings, with no state kept
 * between calls. Gold hands small amounts to Grouped and shortens larger ones itself. Both take
 * the magnitude as unsigned and put the minus sign back at the end.
 */
#include "game/UI/HudText.h"

#include <fmt/format.h>

namespace hexgame {

std::string HudText::Grouped(std::int64_t value) {
    const bool negative = value < 0;
    // Through unsigned: the most negative value has no positive counterpart.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    // Works from the right, so an inserted comma never shifts a position still to come: 1234567
    // gets one at 4, then at 1.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return negative ? "-" + digits : digits;
}

std::string HudText::Gold(std::int64_t gold) {
    if (gold > -kLargestInFull - 1 && gold <= kLargestInFull) return Grouped(gold);
    struct Unit {
        std::int64_t size;
        char suffix;
    };
    static constexpr Unit kUnits[] = {
        {1'000'000'000'000, 'T'}, {1'000'000'000, 'B'}, {1'000'000, 'M'}, {1'000, 'K'}};
    const bool negative = gold < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(gold) : static_cast<std::uint64_t>(gold);
    const char* sign = negative ? "-" : "";
    for (const Unit& unit : kUnits) {
        const auto size = static_cast<std::uint64_t>(unit.size);
        if (magnitude < size) continue;
        // Integer division rounds towards zero: 1,290,000 gives whole 1 and decimal 2, so "1.2M".
        const std::uint64_t whole = magnitude / size;
        // One decimal while the whole part is a single digit: 1.2M, 12M, 123M.
        if (whole < 10)
            return fmt::format("{}{}.{}{}", sign, whole, magnitude % size * 10 / size, unit.suffix);
        return fmt::format("{}{}{}", sign, whole, unit.suffix);
    }
    return Grouped(gold);
}

std::string HudText::Level(std::int32_t levelIndex) {
    // Widened before adding, so the largest index cannot overflow.
    return fmt::format("LEVEL {}", static_cast<std::int64_t>(levelIndex) + 1);
}

}  // namespace hexgame
