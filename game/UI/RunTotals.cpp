/*
 * Writes the current gold and score to two labels, and again on each change message while
 * listening.
 */
#include "game/UI/RunTotals.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Battle/ScoreMgr.h"
#include "game/Framework/Send.h"

namespace hexgame {

void RunTotals::Show() const {
    if (gold) gold->SetText(std::to_string(CurrencyMgr::Instance().Gold()));
    if (score) score->SetText(std::to_string(ScoreMgr::Instance().Score()));
}

void RunTotals::Listen(bool on) {
    // Repeated calls do nothing, so handlers are never registered twice and the destructor may
    // call this after an earlier stop.
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        Send::On(*this, &RunTotals::Refresh<msg::GoldChange>);
        Send::On(*this, &RunTotals::Refresh<msg::ScoreChange>);
    } else {
        Send::Off(*this, &RunTotals::Refresh<msg::GoldChange>);
        Send::Off(*this, &RunTotals::Refresh<msg::ScoreChange>);
    }
}

}  // namespace hexgame
