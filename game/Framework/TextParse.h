#pragma once
// Number and flag parsing for content and stored text. Never depends on the machine's locale:
// the decimal separator is always a point, as in the "en-US" culture the game is written for.
//
// Integers go through std::from_chars. Floats are checked against a strict grammar here
// ([+-]digits[.digits][(e|E)[+-]digits], at least one digit before the exponent) and then
// converted by std::from_chars where the standard library has the floating-point overload
// (libstdc++), else by a stream imbued with the classic locale (libc++ 13 of the web build):
// both round correctly and neither reads the global locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hexgame {

class TextParse {
  public:
    // Blanks, tabs, carriage returns, line feeds, vertical tabs and form feeds at both ends.
    static std::string_view TrimWhite(std::string_view text);
    static bool IsWhite(char c);

    // The whole text (surrounding white space allowed) must be the number; out of range is not
    // a number either.
    static std::optional<std::int32_t> ParseInt32(std::string_view text);
    static std::optional<std::int64_t> ParseInt64(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    // "True" or "False" in any letter case.
    static std::optional<bool> ParseBool(std::string_view text);

    static bool EqualsIgnoringCase(std::string_view a, std::string_view b);
    static std::string ToLowerAscii(std::string_view text);

  private:
    static bool IsFloatGrammar(std::string_view text);
    static std::string_view StripPlus(std::string_view text);
};

}  // namespace hexgame
