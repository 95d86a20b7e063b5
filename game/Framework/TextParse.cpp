/*
 * Turns text into integers, floats and flags, giving an empty optional for anything that is not
 * wholly a value. The public parsers trim white space first. Integers then lose one leading plus
 * and go to from_chars; floats must pass a grammar check before conversion, since from_chars alone
 * would also take words such as "inf" or "nan". Letter-case handling is shared with the enum text
 * helpers. Nothing here keeps state, so calls may come in any order.
 */
#include "game/Framework/TextParse.h"

#include <charconv>
#include <cmath>
#include <version>

#if !(defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L)
#include <locale>
#include <sstream>
#endif

#include "game/Framework/EnumText.h"

namespace hexgame {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    Int value{};
    const auto [end, error] = std::from_chars(first, last, value, 10);
    // Rejects a number outside Int's range (2147483648 for 32 bits), trailing characters ("12a"
    // stops at the a) and empty text.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

// Expects text that passed IsFloatGrammar and has no leading plus: the stream branch does not
// check that all of it was read.
std::optional<float> ConvertCheckedFloat(std::string_view text) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#else
    std::istringstream stream{std::string(text)};
    stream.imbue(std::locale::classic());
    float value = 0.0f;
    stream >> value;
    if (stream.fail()) return std::nullopt;
    return value;
#endif
}

}  // namespace

bool TextParse::IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TextParse::TrimWhite(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsWhite(text[first]))
        ++first;
    while (last > first && IsWhite(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::string_view TextParse::StripPlus(std::string_view text) {
    // from_chars takes a minus but not a plus; "+-5" must stay invalid.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
    return text;
}

std::optional<std::int32_t> TextParse::ParseInt32(std::string_view text) {
    return ParseInteger<std::int32_t>(StripPlus(TrimWhite(text)));
}

std::optional<std::int64_t> TextParse::ParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(StripPlus(TrimWhite(text)));
}

// Walks the text once, counting digits on both sides of the point: "-1.5e3" counts two, then needs
// an exponent digit and must end there. "5." and ".5" pass with one digit; "." and "1e" fail.
bool TextParse::IsFloatGrammar(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t integerStart = at;
    at = SkipDigits(text, at);
    std::size_t digits = at - integerStart;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = ++at;
        at = SkipDigits(text, at);
        digits += at - fractionStart;
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const std::size_t exponentStart = at;
        at = SkipDigits(text, at);
        if (at == exponentStart) return false;
    }
    return at == text.size();
}

std::optional<float> TextParse::ParseFloat(std::string_view text) {
    const std::string_view trimmed = TrimWhite(text);
    if (!IsFloatGrammar(trimmed)) return std::nullopt;
    // The grammar demands a digit, so trimmed is not empty here and index 0 exists.
    const std::string_view unsigned_ = (trimmed[0] == '+') ? trimmed.substr(1) : trimmed;
    const std::optional<float> value = ConvertCheckedFloat(unsigned_);
    // The grammar does not limit size: "1e999" passes it and is turned away here.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<bool> TextParse::ParseBool(std::string_view text) {
    const std::string_view trimmed = TrimWhite(text);
    if (EqualsIgnoringCase(trimmed, "true")) return true;
    if (EqualsIgnoringCase(trimmed, "false")) return false;
    return std::nullopt;
}

bool TextParse::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return enum_text_detail::EqualsIgnoringCase(a, b);
}

std::string TextParse::ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = enum_text_detail::LowerAscii(c);
    return lower;
}

}  // namespace hexgame
