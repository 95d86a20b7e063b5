#pragma once
// Keeps the autopilot's summary from what the game reports: kills (DestoryEnemy), gold earned
// (the positive changes posted with GoldChange), won levels (the victory window coming up) and
// deaths (the battle entering GameOver) with the cause of each from the head-hit watch. Revives
// and restarts are the autopilot's own choices and are counted by it.
#include "app/autopilot/AutopilotSummary.h"
#include "app/autopilot/HeadHitWatch.h"
#include "game/Framework/MsgPayload.h"

namespace hexapp {

class RunTally {
  public:
    RunTally();
    ~RunTally();
    RunTally(const RunTally&) = delete;
    RunTally& operator=(const RunTally&) = delete;

    // Before every frame: counts it, takes in what the previous frame changed and prepares the
    // head-hit watch.
    void BeforeFrame();
    // Takes in what changed since the last look (done before every frame, and before a summary
    // is read at the end of a run).
    void Observe();

    void CountRevive() { ++summary_.revives; }
    void CountRestart() { ++summary_.restarts; }

    const AutopilotSummary& summary() const { return summary_; }

  private:
    void OnKill(const hexgame::MsgPayload& payload);
    void OnGold(const hexgame::MsgPayload& payload);

    AutopilotSummary summary_;
    HeadHitWatch hits_;
    bool wasGameOver_ = false;
    bool victoryWasShown_ = false;
};

}  // namespace hexapp
