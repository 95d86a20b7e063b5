#pragma once
// Enemy numbers: how many enemies at once (Base + level index x LvUp) and the damage of a shot.
#include <cstdint>
#include <string_view>

#include "game/Framework/RefBase.h"

namespace hexgame {

class RefEnemy : public RefBase {
  public:
    static constexpr std::string_view kClassName = "RefEnemy";

    // Filled once at start-up by RefDataMgr, in table order.
    static RefMap<std::int32_t, RefEnemy> cacheMap;
    // The record with key 1, the only one the game looks up; null (logged) when missing.
    static const RefEnemy* GetRef();

    std::string_view GetFirstKeyName() const override { return "UniqueID"; }
    std::string_view ClassName() const override { return kClassName; }
    void LoadByLine(const TableRow& row, int rowNumber) override;

    std::int32_t UniqueID = 0;
    std::int32_t BaseNum = 0;
    std::int32_t LvUpNum = 0;
    std::int32_t BaseDamage = 0;
    std::int32_t LvUpDamege = 0;
};

}  // namespace hexgame
