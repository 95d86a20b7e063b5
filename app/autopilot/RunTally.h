#pragma once
// Keeps the autopilot's summary from what the game reports: kills (DestoryEnemy), gold earned
// (the positive changes posted with GoldChange), won levels (the victory window coming up) and
// deaths (the battle entering GameOver) with the cause of each from the head-hit watch. Revives
// and restarts are the autopilot's own choices and are counted by it. With a play log it also
// writes the run's course over time (samples, cards, won levels, deaths).
#include "app/autopilot/AutopilotSummary.h"
#include "app/autopilot/HeadHitWatch.h"
#include "app/autopilot/PlayLog.h"
#include "game/Framework/Messages.h"

namespace hexapp {

class RunTally {
  public:
    explicit RunTally(std::ostream* playLog = nullptr);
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
    // A restart begins level 1 again: its time counts from here.
    void CountRestart();

    const AutopilotSummary& summary() const { return summary_; }
    PlayLog& playLog() { return log_; }

  private:
    void OnKill(const hexgame::msg::DestoryEnemy& kill);
    void OnGold(const hexgame::msg::GoldChange& change);
    void OnCard(const hexgame::msg::GetCard& taken);

    AutopilotSummary summary_;
    HeadHitWatch hits_;
    PlayLog log_;
    bool wasGameOver_ = false;
    bool victoryWasShown_ = false;
    bool cardChoiceWasShown_ = false;
    bool shopWasShown_ = false;
    // Play time when the level on now began (a won level, a restart or the run's start).
    double levelStartedAt_ = 0.0;
};

}  // namespace hexapp
