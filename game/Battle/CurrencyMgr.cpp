/*
 * Keeps the gold in memory, reading it from the store at Init and announcing later writes.
 */
#include "game/Battle/CurrencyMgr.h"

#include "game/Battle/CounterMath.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/Send.h"

namespace hexgame {

void CurrencyMgr::Init() {
    m_gold = LocalSave::GetInt(GOLD, 0);
}

void CurrencyMgr::SetGold(std::int32_t value) {
    // Read before the overwrite: 50 to 20 posts -30 and 20.
    const std::int32_t old = m_gold;
    m_gold = value;
    Send::Post(msg::GoldChange{SaturatingSub(value, old), value});
}

void CurrencyMgr::JustCleatLocalData() {
    LocalSave::SetInt(GOLD, 0);
}

}  // namespace hexgame
