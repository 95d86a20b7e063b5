#pragma once
// One stored value as text, for stores that keep text only (the browser's local storage): a kind
// letter, then the value. "i" + decimal digits for a 32-bit integer, "f" + the float's 32 bits
// as eight hex digits (so negative zero, infinities and NaN payloads survive), "t" + the bytes of
// a text as they are. A record that does not parse is damaged: readers log it and use their
// default, as for a damaged row of the SQLite store.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace hex {

class StoreRecord {
  public:
    enum class Kind { Int, Float, Text };
    using Value = std::variant<std::int32_t, float, std::string>;

    static std::string Encode(std::int32_t value);
    static std::string Encode(float value);
    static std::string Encode(std::string_view text);

    // The kind a record says it holds; nullopt for an unknown kind letter (or no letter at all).
    static std::optional<Kind> KindOf(std::string_view record);
    // The value of a record; false with the reason in `problem` when it is damaged.
    static bool Decode(std::string_view record, Value& value, const char*& problem);
};

}  // namespace hex
