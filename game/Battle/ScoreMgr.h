#pragma once
// The score of the run (one point per eaten enemy) and the best score ever. Writing the score
// raises the best score first when it is passed, then posts ScoreChange [new - old, new]; the
// score reaches the store with the next snapshot of the run (BattleMgr::SaveGameData). The best
// score belongs to no run and only grows: writing it stores it at once and posts
// TaskValueChange [BestScore].
#include <cstdint>
#include <string_view>

#include "game/Framework/Messages.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class ScoreMgr : public Singleton<ScoreMgr> {
  public:
    static constexpr std::string_view SCORE = "Score";
    static constexpr std::string_view BESTSCORE = "BestScore";

    // Restores the best score quietly, then the score through its setter (so ScoreChange is
    // posted once at start-up).
    void Init();

    std::int32_t Score() const { return m_kill; }
    void SetScore(std::int32_t value);

    std::int32_t BestScore() const { return m_bestKill; }
    void SetBestScore(std::int32_t value);

    // DestoryEnemy handler: one point per eaten enemy.
    void SkillOne(const msg::DestoryEnemy& kill);

    // Zeroes the stored score only; the value in memory stays until the run is restarted.
    void JustCleatLocalData();

  private:
    // A score is never negative; a stored negative one is logged and read as 0.
    static std::int32_t ReadStoredCount(std::string_view key);

    std::int32_t m_kill = 0;
    std::int32_t m_bestKill = 0;
};

}  // namespace hexgame
