/*
 * Converts single values to tagged text and back. Each Encode puts a kind letter first; KindOf
 * looks at that letter alone, and Decode uses it to choose how the rest is parsed, so a record can
 * have a known kind and still fail to decode. Floats travel as their bit pattern and not as
 * decimal text, so nothing is rounded.
 */
#include "engine/store/StoreRecord.h"

#include <charconv>
#include <cstring>
#include "engine/store/FloatBits.h"

namespace hex {
namespace {

constexpr char kIntLetter = 'i';
constexpr char kFloatLetter = 'f';
constexpr char kTextLetter = 't';
constexpr int kFloatDigits = 8;

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// from_chars takes a leading '-' but also any digit count; the whole body must be the number.
template <class Number>
bool ParseWhole(std::string_view body, Number& number, int base) {
    if (body.empty()) return false;
    const char* end = body.data() + body.size();
    const auto [stop, error] = std::from_chars(body.data(), end, number, base);
    return error == std::errc() && stop == end;
}

}  // namespace

std::string StoreRecord::Encode(std::int32_t value) {
    return kIntLetter + std::to_string(value);
}

std::string StoreRecord::Encode(float value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // Fills all nine characters with the letter; the loop then overwrites indexes 1 to 8 and
    // leaves the letter at 0.
    std::string record(1 + kFloatDigits, kFloatLetter);
    const std::uint32_t bits = FloatBits(value);
    // Takes the lowest four bits first and writes from the right: i = 0 lands at index 8, i = 7 at
    // index 1. 1.0f has the bits 0x3f800000, so its record is "f3f800000".
    for (int i = 0; i < kFloatDigits; ++i)
        record[static_cast<std::size_t>(kFloatDigits - i)] = kDigits[(bits >> (4 * i)) & 0xfu];
    return record;
}

std::string StoreRecord::Encode(std::string_view text) {
    std::string record;
    record.reserve(text.size() + 1);
    record += kTextLetter;
    record += text;
    return record;
}

std::optional<StoreRecord::Kind> StoreRecord::KindOf(std::string_view record) {
    if (record.empty()) return std::nullopt;
    switch (record.front()) {
        case kIntLetter:
            return Kind::Int;
        case kFloatLetter:
            return Kind::Float;
        case kTextLetter:
            return Kind::Text;
        default:
            return std::nullopt;
    }
}

bool StoreRecord::Decode(std::string_view record, Value& value, const char*& problem) {
    const std::optional<Kind> kind = KindOf(record);
    if (!kind) {
        problem = "unknown kind";
        return false;
    }
    const std::string_view body = record.substr(1);
    switch (*kind) {
        case Kind::Int: {
            std::int32_t number = 0;
            if (!ParseWhole(body, number, 10)) {
                problem = "not a 32-bit integer";
                return false;
            }
            value = number;
            return true;
        }
        case Kind::Float: {
            std::uint32_t bits = 0;
            // Exactly the eight digits Encode writes: no sign, no case or length variants.
            bool wellFormed = body.size() == kFloatDigits;
            // Checked before parsing because from_chars in base 16 would also take capital
            // letters.
            for (const char c : body)
                wellFormed = wellFormed && IsLowerHex(c);
            if (!wellFormed || !ParseWhole(body, bits, 16)) {
                problem = "not the bits of a 32-bit float";
                return false;
            }
            value = FloatFromBits(bits);
            return true;
        }
        case Kind::Text:
            // A text body cannot be malformed: "t" alone is the empty string.
            value = std::string(body);
            return true;
    }
    problem = "unknown kind";
    return false;
}

}  // namespace hex
