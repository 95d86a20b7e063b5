#pragma once
// The gold of the run. Every write is posted as GoldChange [new - old, new]; it reaches the
// store with the next snapshot of the whole run (BattleMgr::SaveGameData), so the stored gold
// always belongs to the same moment as the stored kills and snake. Spenders check the price
// before they write; earners add with saturation.
#include <cstdint>
#include <string_view>

#include "game/Framework/Singleton.h"

namespace hexgame {

class CurrencyMgr : public Singleton<CurrencyMgr> {
  public:
    static constexpr std::string_view GOLD = "Gold";

    // Restores the stored gold without posting.
    void Init();
    void Clear() {}

    std::int32_t Gold() const { return m_gold; }
    void SetGold(std::int32_t value);

    // Zeroes the stored gold only; the value in memory stays until the run is restarted.
    void JustCleatLocalData();

  private:
    std::int32_t m_gold = 0;
};

}  // namespace hexgame
