/*
 * Counts kills and tracks the best count. Start-up and each kill go through SetScore, which alone
 * changes the count, so the best-score test and the ScoreChange post go with every change.
 */
#include "game/Battle/ScoreMgr.h"

#include "engine/core/Log.h"
#include "game/Battle/CounterMath.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/RefTask.h"
#include "game/Framework/Send.h"

namespace hexgame {

void ScoreMgr::Init() {
    // The best score must be loaded first, because SetScore compares against it: with 0 still
    // there, a stored score of 5 would overwrite a stored best of 40.
    m_bestKill = ReadStoredCount(BESTSCORE);
    SetScore(ReadStoredCount(SCORE));
}

std::int32_t ScoreMgr::ReadStoredCount(std::string_view key) {
    const std::int32_t stored = LocalSave::GetInt(key, 0);
    if (stored >= 0) return stored;
    hex::Log::Error("ScoreMgr: stored \"{}\" is {}, below zero; using 0", key, stored);
    return 0;
}

void ScoreMgr::SetScore(std::int32_t value) {
    const std::int32_t old = m_kill;
    m_kill = value;
    if (m_bestKill < value) SetBestScore(value);
    Send::Post(msg::ScoreChange{SaturatingSub(value, old), value});
}

void ScoreMgr::SetBestScore(std::int32_t value) {
    m_bestKill = value;
    LocalSave::SetInt(BESTSCORE, value);
    Send::Post(msg::TaskValueChange{TaskType::BestScore});
}

void ScoreMgr::SkillOne(const msg::DestoryEnemy& /*kill*/) {
    SetScore(SaturatingAdd(m_kill, 1));
}

void ScoreMgr::JustCleatLocalData() {
    LocalSave::SetInt(SCORE, 0);
}

}  // namespace hexgame
