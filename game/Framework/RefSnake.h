#pragma once
// Snake hit points: the head's and a body segment's maximum are Base + level x LvUp.
#include <cstdint>
#include <string_view>

#include "game/Framework/RefBase.h"

namespace hexgame {

class RefSnake : public RefBase {
  public:
    static constexpr std::string_view kClassName = "RefSnake";

    // Filled once at start-up by RefDataMgr, in table order.
    static RefMap<std::int32_t, RefSnake> cacheMap;
    // The record with key 1, the only one the game looks up; null (logged) when missing.
    static const RefSnake* GetRef();

    std::string_view GetFirstKeyName() const override { return "UniqueID"; }
    std::string_view ClassName() const override { return kClassName; }
    void LoadByLine(const TableRow& row, int rowNumber) override;

    std::int32_t UniqueID = 0;
    std::int32_t HeadBaseHP = 0;
    std::int32_t HeadLvUpHP = 0;
    std::int32_t BodyBaseHP = 0;
    std::int32_t BodyLvUpHP = 0;
};

}  // namespace hexgame
