#pragma once
// Kinds of upgrade card. Stored as a 32-bit integer in the card record, written by name in the
// card table; the card window shows the name.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/Framework/EnumText.h"

namespace hexgame {

enum class CardType : std::int32_t {
    HealHead = 0,
    HealBody = 1,
    Income = 2,
    Devoured = 3,
    AddBody = 4,
    AddSpeed = 5,
    Hat = 6,
};

inline constexpr std::array<EnumEntry<CardType>, 7> kCardTypeEntries{{
    {CardType::HealHead, "HealHead"},
    {CardType::HealBody, "HealBody"},
    {CardType::Income, "Income"},
    {CardType::Devoured, "Devoured"},
    {CardType::AddBody, "AddBody"},
    {CardType::AddSpeed, "AddSpeed"},
    {CardType::Hat, "Hat"},
}};

constexpr std::string_view EnumTypeName(CardType) {
    return "CardType";
}
constexpr std::span<const EnumEntry<CardType>> EnumEntries(CardType) {
    return kCardTypeEntries;
}

}  // namespace hexgame
