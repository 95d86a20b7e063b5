#pragma once
// A daily sign-in reward (meta feature; its table is not loaded by this game).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/Framework/EnumText.h"
#include "game/Framework/RefBase.h"

namespace hexgame {

enum class RewardType : std::int32_t { Coin = 0, Item = 1 };

inline constexpr std::array<EnumEntry<RewardType>, 2> kRewardTypeEntries{{
    {RewardType::Coin, "Coin"},
    {RewardType::Item, "Item"},
}};
constexpr std::string_view EnumTypeName(RewardType) {
    return "RewardType";
}
constexpr std::span<const EnumEntry<RewardType>> EnumEntries(RewardType) {
    return kRewardTypeEntries;
}

class RefSign : public RefBase {
  public:
    static constexpr std::string_view kClassName = "RefSign";

    static RefMap<std::int32_t, RefSign> cacheMap;
    // Null, after "error RefSign key:<day>", when no reward has the day.
    static const RefSign* GetRef(std::int32_t day);

    std::string_view GetFirstKeyName() const override { return "Day"; }
    std::string_view ClassName() const override { return kClassName; }
    void LoadByLine(const TableRow& row, int rowNumber) override;

    std::int32_t Day = 0;
    hexgame::RewardType RewardType = hexgame::RewardType::Coin;
    std::int32_t RewardNum = 0;
};

}  // namespace hexgame
