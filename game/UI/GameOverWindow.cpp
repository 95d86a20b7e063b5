/*
 * Shows the defeated run's figures and the cause of its end, and offers two ways on. InitCtrl
 * finds the controls and binds the views, which OnPreOpen then fills from BattleMgr, RunRecord and
 * ScoreMgr. A restart takes effect at the click, while a revive waits for the advertisement's
 * callback, with the window still open until then.
 */
#include "game/UI/GameOverWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleMgr.h"
#include "game/Battle/RunRecord.h"
#include "game/Battle/ScoreMgr.h"
#include "game/Services/AdManager.h"
#include "game/UI/WindowControl.h"
#include "game/UI/WindowMgr.h"

namespace hexgame {

void GameOverWindow::InitCtrl() {
    btnReopen = FindControl<hex::Button>(*this, "Root/Button/btnReopen");
    btnRevice = FindControl<hex::Button>(*this, "Root/Button/btnRevice");
    txtGold = FindControl<hex::Text>(*this, "Root/txtGold");
    txtScore = FindControl<hex::Text>(*this, "Root/txtScore");
    totals_.gold = txtGold;
    totals_.score = txtScore;
    stats_.Bind(*this);
    cause_.Bind(*this);
    if (btnReopen) btnReopen->onClick.AddListener([this] { OnClickReopen(); });
    if (btnRevice) btnRevice->onClick.AddListener([this] { OnClickRevice(); });
    // The callback may arrive when this window object is gone, so it holds a Ref and asks it for
    // the window instead of capturing a bare pointer.
    reviveAction_ = [self = hex::Ref<GameOverWindow>(this)] {
        if (GameOverWindow* window = self.Get()) window->Revive();
    };
}

void GameOverWindow::OnPreOpen() {
    totals_.Show();
    const BattleMgr& battle = BattleMgr::Instance();
    const RunRecord& record = RunRecord::Instance();
    // The level index counts from 0, so index 0 is shown as level 1. HasKill covers the current
    // level alone, hence RunKills, which takes the level index as well.
    stats_.Show({.level = battle.GameLVIndex + 1,
                 .kills = RunRecord::RunKills(battle.GameLVIndex, battle.HasKill),
                 .seconds = record.runSeconds(),
                 .gold = record.runGold(),
                 .best = ScoreMgr::Instance().BestScore()});
    cause_.Show(record.lethalHit());
}

void GameOverWindow::InitMsg() {
    totals_.Listen(true);
}

void GameOverWindow::ClearMsg() {
    totals_.Listen(false);
}

void GameOverWindow::OnClickRevice() {
    if (!hasOpen) return;
    TolvGames::AdManager::Instance().ShowRewardAD(kADPlacement, reviveAction_);
}

// A reward that arrives once the window has closed (the run restarted meanwhile, or a second
// advertisement finished) revives nothing.
void GameOverWindow::Revive() {
    if (!hasOpen) return;
    BattleMgr::Instance().LossButContinueGame();
    WindowMgr::Instance().CloseWindow<GameOverWindow>();
}

void GameOverWindow::OnClickReopen() {
    if (!hasOpen) return;
    BattleMgr::Instance().ReStartGame();
    CloseWindow();
}

}  // namespace hexgame
