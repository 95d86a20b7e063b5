// The wiring's list: what Connect adds, Disconnect takes away, and the lines of each manager alone
// add up to the whole list.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "game/Battle/BattleMgr.h"
#include "game/Battle/RunRecord.h"
#include "game/Battle/ScoreMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Framework/Send.h"
#include "game/Meta/ShopMgr.h"
#include "game/Meta/TaskMgr.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Snake/PlayerViewMgr.h"
#include "game/Wiring.h"
#include "game/World/SceneMgr.h"

namespace hexgame {
namespace {

// The inclusive upper end of the count below; a message type numbered after this one would not be
// counted.
constexpr int kLastType = static_cast<int>(SendType::EnergyChange);

// Index i holds the handler count of type i + 1, as value 0 is skipped. Two snapshots are equal
// only if every type has the same count.
std::vector<std::size_t> HandlerCounts() {
    std::vector<std::size_t> counts;
    for (int type = 1; type <= kLastType; ++type)
        counts.push_back(Send::Instance().HandlerCount(static_cast<SendType>(type)));
    return counts;
}

// The fold runs the managers left to right, in the order of the template list.
template <class... Managers>
void EachManagerAlone(bool on) {
    ((on ? Wiring::ConnectOnly<Managers>() : Wiring::DisconnectOnly<Managers>()), ...);
}

void EveryManagerAlone(bool on) {
    // A manager that has wiring lines but is absent from this list leaves the sum short of the
    // whole, and the comparison after connecting them one by one fails.
    EachManagerAlone<PlayerMgr, PlayerViewMgr, EnemyMgr, BattleMgr, ScoreMgr, CardMgr, SceneMgr, ShopMgr,
                     TaskMgr, RunRecord>(on);
}

TEST(WiringTest, DisconnectUndoesConnectAndTheManagersAloneAddUpToTheWhole) {
    // The baseline is measured rather than assumed to be zero, so handlers present beforehand do
    // not disturb the comparisons.
    const std::vector<std::size_t> before = HandlerCounts();
    Wiring::Connect();
    const std::vector<std::size_t> whole = HandlerCounts();
    EXPECT_NE(whole, before);
    Wiring::Connect();
    EXPECT_EQ(HandlerCounts(), whole) << "a second connection keeps one of each";
    Wiring::Disconnect();
    EXPECT_EQ(HandlerCounts(), before);

    EveryManagerAlone(true);
    EXPECT_EQ(HandlerCounts(), whole);
    EveryManagerAlone(false);
    EXPECT_EQ(HandlerCounts(), before);
}

}  // namespace
}  // namespace hexgame
