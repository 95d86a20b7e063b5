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
    std::int32_t Value = 0;
    std::int32_t Price = 0;

  private:
    std::string ReadTitle() const;
};

}  // namespace hexgame
