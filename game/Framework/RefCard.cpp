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
    Value = GetInt("Value");
    Price = GetInt("Price");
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
