/*
 * Writes the run's gold and score into two labels and rewrites both on either change message.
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
    // A repeated call does nothing, so the handler is not registered twice and the destructor can
    // follow a ClearMsg that already stopped listening.
    if (on == listening_) return;
    listening_ = on;
    const BroadcastCallBack handler{this, &RunTotals::Refresh};
    for (SendType type : {SendType::GoldChange, SendType::ScoreChange}) {
        if (on) {
            Send::RegisterMsg(type, handler);
        } else {
            Send::UnregisterMsg(type, handler);
        }
    }
}

void RunTotals::Refresh(const MsgPayload& /*payload*/) {
    Show();
}

}  // namespace hexgame
