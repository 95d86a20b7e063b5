#pragma once
// Names of enumeration values, for the places where the game reads or writes an enumeration as
// text: table cells ("CardType" = "Income"), keys derived from a value (task type SignInDay is
// the store key "SignInDay") and log lines.
//
// An enumeration takes part by declaring, next to itself (found by argument-dependent lookup):
//   constexpr std::string_view EnumTypeName(MyEnum);                  // "MyEnum"
//   constexpr std::span<const EnumEntry<MyEnum>> EnumEntries(MyEnum);  // value/name pairs
// The first entry's value need not be the zero value; the zero value is MyEnum{}.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace hexgame {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumTypeName(e) } -> std::convertible_to<std::string_view>;
    { EnumEntries(e) } -> std::convertible_to<std::span<const EnumEntry<E>>>;
};

namespace enum_text_detail {

constexpr char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

}  // namespace enum_text_detail

template <NamedEnum E>
constexpr std::string_view EnumNameOf() {
    return EnumTypeName(E{});
}

// The value's name; a value without a name (a number cast in) gives its decimal digits, as the
// number is then the only text form it has.
template <NamedEnum E>
std::string EnumToText(E value) {
    for (const EnumEntry<E>& entry : EnumEntries(value)) {
        if (entry.value == value) return std::string(entry.name);
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The value whose name equals the text, ignoring ASCII letter case; nothing otherwise. Numbers
// are not names: "3" matches nothing.
template <NamedEnum E>
std::optional<E> ParseEnumName(std::string_view text) {
    for (const EnumEntry<E>& entry : EnumEntries(E{})) {
        if (enum_text_detail::EqualsIgnoringCase(entry.name, text)) return entry.value;
    }
    return std::nullopt;
}

}  // namespace hexgame
