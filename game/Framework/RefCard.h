#pragma once
// An upgrade card. The cache enumerates in table order: card draws address cards by position
// (six ordinary cards first, then the hat cards), not by CardID.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/Framework/CardType.h"
#include "game/Framework/RefBase.h"

namespace hexgame {

class RefCard : public RefBase {
  public:
    static constexpr std::string_view kClassName = "RefCard";

    static RefMap<std::int32_t, RefCard> cacheMap;
    // Null (logged) when no card has the id.
    static const RefCard* GetRef(std::int32_t id);

    std::string_view GetFirstKeyName() const override { return "CardID"; }
    std::string_view ClassName() const override { return kClassName; }
    void LoadByLine(const TableRow& row, int rowNumber) override;

    std::int32_t CardID = 0;
    hexgame::CardType CardType = hexgame::CardType::HealHead;
    // What the player reads on the card: the table's Title (the type name when it has none) and
    // its one-line Desc. The type name stays in code and logs.
    std::string Title;
    std::string Desc;
    std::string MainIcon;
    std::string SecondIcon;
    std::string BGColor;
    std::string MainColor;
    // A percentage (heals, bonuses, speed) or a hat's number, within 0..kMaxValue.
    std::int32_t Value = 0;
    // Gold, within 0..kMaxPrice.
    std::int32_t Price = 0;

    static constexpr std::int32_t kMaxValue = 10'000;
    static constexpr std::int32_t kMaxPrice = 100'000'000;

  private:
    std::string ReadTitle() const;
    // The cell's value, or the nearer bound (logged) when it lies outside [low, high].
    std::int32_t GetBounded(std::string_view column, std::int32_t value, std::int32_t low, std::int32_t high) const;
};

}  // namespace hexgame
