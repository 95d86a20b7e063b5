/*
 * Reads enemy rows and serves the record under key 1.
 */
#include "game/Framework/RefEnemy.h"

namespace hexgame {

RefMap<std::int32_t, RefEnemy> RefEnemy::cacheMap;

const RefEnemy* RefEnemy::GetRef() {
    return LookUp(cacheMap, 1);
}

void RefEnemy::LoadByLine(const TableRow& row, int rowNumber) {
    RefBase::LoadByLine(row, rowNumber);
    UniqueID = GetInt("UniqueID");
    BaseNum = GetInt("BaseNum");
    LvUpNum = GetInt("LvUpNum");
    BaseDamage = GetInt("BaseDamage");
    // The text must equal the row's column name exactly, or the value is 0.
    LvUpDamege = GetInt("LvUpDamege");
}

}  // namespace hexgame
