/*
 * Reads sign-in rewards from table rows and finds them by day.
 */
#include "game/Framework/RefSign.h"

namespace hexgame {

RefMap<std::int32_t, RefSign> RefSign::cacheMap;

const RefSign* RefSign::GetRef(std::int32_t day) {
    return LookUp(cacheMap, day);
}

void RefSign::LoadByLine(const TableRow& row, int rowNumber) {
    RefBase::LoadByLine(row, rowNumber);
    Day = GetInt("Day");
    // A blank or unknown name becomes Coin, the zero value.
    RewardType = GetEnum<hexgame::RewardType>("RewardType");
    RewardNum = GetInt("RewardNum");
}

}  // namespace hexgame
