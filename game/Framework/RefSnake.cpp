/*
 * Reads snake hit-point rows and serves the record under key 1.
 */
#include "game/Framework/RefSnake.h"

namespace hexgame {

RefMap<std::int32_t, RefSnake> RefSnake::cacheMap;

const RefSnake* RefSnake::GetRef() {
    return LookUp(cacheMap, 1);
}

void RefSnake::LoadByLine(const TableRow& row, int rowNumber) {
    // Must come first: the getters below read through the slot it sets.
    RefBase::LoadByLine(row, rowNumber);
    UniqueID = GetInt("UniqueID");
    HeadBaseHP = GetInt("HeadBaseHP");
    HeadLvUpHP = GetInt("HeadLvUpHP");
    BodyBaseHP = GetInt("BodyBaseHP");
    BodyLvUpHP = GetInt("BodyLvUpHP");
}

}  // namespace hexgame
