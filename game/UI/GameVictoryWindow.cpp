/*
 * Shows the figures of the level just won and leads on to the next one. OnPreOpen fills the
 * labels, and the button closes the window and hands nextLevelAction_ to the curtain, or runs it
 * directly when there is none.
 */
#include "game/UI/GameVictoryWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleMgr.h"
#include "game/Battle/RunRecord.h"
#include "game/Cards/CardMgr.h"
#include "game/Cards/StoreVictoryWindow.h"
#include "game/UI/BlackWindow.h"
#include "game/UI/WindowControl.h"
#include "game/UI/WindowMgr.h"

namespace hexgame {

void GameVictoryWindow::InitCtrl() {
    btnNextLv = FindControl<hex::Button>(*this, "Root/btnNextLv");
    txtGold = FindControl<hex::Text>(*this, "Root/txtGold");
    txtScore = FindControl<hex::Text>(*this, "Root/txtScore");
    totals_.gold = txtGold;
    totals_.score = txtScore;
    stats_.Bind(*this);
    if (btnNextLv) btnNextLv->onClick.AddListener([this] { OnClickReopen(); });
    // NextLevel is static, so the stored action holds no pointer to this window and can run after
    // it has closed.
    nextLevelAction_ = &GameVictoryWindow::NextLevel;
}

// Opened by the winning kill, once its gold is counted: the level's kills are its goal.
void GameVictoryWindow::OnPreOpen() {
    totals_.Show();
    const BattleMgr& battle = BattleMgr::Instance();
    const RunRecord& record = RunRecord::Instance();
    // Time and gold are the level's own here, not the run's as on the defeat window.
    stats_.Show({.level = battle.GameLVIndex + 1,
                 .kills = battle.HasKill,
                 .seconds = record.levelSeconds(),
                 .gold = record.levelGold()});
}

void GameVictoryWindow::InitMsg() {
    // OnPreOpen writes the totals just once; listening keeps the labels right when the winning
    // kill's point comes in later.
    totals_.Listen(true);
}

void GameVictoryWindow::ClearMsg() {
    totals_.Listen(false);
}

// Without a curtain (its template missing, logged) the level still changes, uncovered.
void GameVictoryWindow::OnClickReopen() {
    if (!hasOpen) return;
    CloseWindow();
    if (BlackWindow* black = BlackWindow::Instance()) {
        black->OpenBlack(nextLevelAction_);
    } else {
        nextLevelAction_();
    }
}

void GameVictoryWindow::NextLevel() {
    WindowMgr::Instance().OpenWindow<StoreVictoryWindow>();
    CardMgr::Instance().ShopCard();
    BattleMgr::Instance().NextLv();
}

}  // namespace hexgame
