#include "game/Framework/RefCard.h"

#include "engine/core/Log.h"
#include "game/Framework/EnumText.h"

namespace hexgame {

RefMap<std::int32_t, RefCard> RefCard::cacheMap;

const RefCard* RefCard::GetRef(std::int32_t id) {
    return LookUp(cacheMap, id);
}

void RefCard::LoadByLine(const TableRow& row, int rowNumber) {
    RefBase::LoadByLine(row, rowNumber);
    CardID = GetInt("CardID");
    CardType = GetEnum<hexgame::CardType>("CardType");
    Title = ReadTitle();
    Desc = GetString("Desc");
    MainIcon = GetString("MainIcon");
    SecondIcon = GetString("SecondIcon");
    BGColor = GetString("BGColor");
    MainColor = GetString("MainColor");
    Value = GetBounded("Value", GetInt("Value"), 0, kMaxValue);
    Price = GetBounded("Price", GetInt("Price"), 0, kMaxPrice);
}

// A price below 0 would pay the player for a card, one near the int limit overflow the gold; a
// negative value would turn a heal into damage and a bonus into a loss.
std::int32_t RefCard::GetBounded(std::string_view column, std::int32_t value, std::int32_t low,
                                 std::int32_t high) const {
    if (value >= low && value <= high) return value;
    const std::int32_t safe = value < low ? low : high;
    hex::Log::Error("{0} row {1}: {2} {3} lies outside {4}..{5}; {6} is used", ClassName(), line, column, value,
                    low, high, safe);
    return safe;
}

// A display column: a table without it still loads, its cards named by their type.
std::string RefCard::ReadTitle() const {
    const std::string* cell = FindCell("Title");
    if (cell != nullptr && !cell->empty()) return *cell;
    std::string type = EnumToText(CardType);
    hex::Log::Warning("RefCard: card {} has no Title; it shows its type name {}", CardID, type);
    return type;
}

}  // namespace hexgame
