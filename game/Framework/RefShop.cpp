/*
 * Reads shop items from table rows and finds them by key.
 */
#include "game/Framework/RefShop.h"

namespace hexgame {

RefMap<std::int32_t, RefShop> RefShop::cacheMap;

const RefShop* RefShop::GetRef(std::int32_t id) {
    return LookUp(cacheMap, id);
}

void RefShop::LoadByLine(const TableRow& row, int rowNumber) {
    RefBase::LoadByLine(row, rowNumber);
    ItemId = GetInt("ItemId");
    // A blank or unknown name becomes None, the zero value.
    UnLockType = GetEnum<hexgame::UnLockType>("UnLockType");
    Param = GetInt("Param");
    Desc = GetString("Desc");
}

}  // namespace hexgame
