/*
 * Turns a card row into a typed record and finds cached cards by key.
 */
#include "game/Framework/RefCard.h"

namespace hexgame {

RefMap<std::int32_t, RefCard> RefCard::cacheMap;

const RefCard* RefCard::GetRef(std::int32_t id) {
    return LookUp(cacheMap, id);
}

void RefCard::LoadByLine(const TableRow& row, int rowNumber) {
    RefBase::LoadByLine(row, rowNumber);
    CardID = GetInt("CardID");
    // The hexgame:: prefix is needed because the member CardType hides the enumeration's name
    // inside the class.
    CardType = GetEnum<hexgame::CardType>("CardType");
    Desc = GetString("Desc");
    MainIcon = GetString("MainIcon");
    SecondIcon = GetString("SecondIcon");
    BGColor = GetString("BGColor");
    MainColor = GetString("MainColor");
    Value = GetInt("Value");
    Price = GetInt("Price");
}

}  // namespace hexgame
