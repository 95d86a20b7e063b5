#pragma once
// A shop item and what unlocks it (meta feature; its table is not loaded by this game).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/Framework/EnumText.h"
#include "game/Framework/RefBase.h"

namespace hexgame {

enum class UnLockType : std::int32_t { None = 0, Gold = 1, Task = 2 };

inline constexpr std::array<EnumEntry<UnLockType>, 3> kUnLockTypeEntries{{
    {UnLockType::None, "None"},
    {UnLockType::Gold, "Gold"},
    {UnLockType::Task, "Task"},
}};
constexpr std::string_view EnumTypeName(UnLockType) {
    return "UnLockType";
}
constexpr std::span<const EnumEntry<UnLockType>> EnumEntries(UnLockType) {
    return kUnLockTypeEntries;
}

class RefShop : public RefBase {
  public:
    static constexpr std::string_view kClassName = "RefShop";

    static RefMap<std::int32_t, RefShop> cacheMap;
    // Null, after "error RefShop key:<id>", when no item has the id.
    static const RefShop* GetRef(std::int32_t id);

    std::string_view GetFirstKeyName() const override { return "ItemId"; }
    std::string_view ClassName() const override { return kClassName; }
    void LoadByLine(const TableRow& row, int rowNumber) override;

    std::int32_t ItemId = 0;
    hexgame::UnLockType UnLockType = hexgame::UnLockType::None;
    std::int32_t Param = 0;
    std::string Desc;
};

}  // namespace hexgame
