/*
 * Turns experience into grades. An experience write that reaches the need goes through the grade
 * setter, which stores the grade, recomputes the need and posts GradeChange before ExpChange
 * follows.
 */
#include "game/Battle/GradeMgr.h"

#include "engine/core/Log.h"
#include "game/Battle/CounterMath.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/Send.h"

namespace hexgame {

void GradeMgr::Init() {
    m_curGrade = ReadStoredGrade();
    m_maxExp = MaxExpFor(m_curGrade);
    m_curExp = 0;
}

std::int32_t GradeMgr::MaxExpFor(std::int32_t grade) {
    return ClampToInt32(static_cast<std::int64_t>(grade) * GradeMaxExp + DefaultMaxExp);
}

std::int32_t GradeMgr::ReadStoredGrade() {
    const std::int32_t stored = LocalSave::GetInt(GRADE, kDefaultGrade);
    if (stored >= kDefaultGrade) return stored;
    hex::Log::Error("GradeMgr: stored \"{}\" is {}, below {}; using {}", GRADE, stored, kDefaultGrade,
                    kDefaultGrade);
    return kDefaultGrade;
}

void GradeMgr::SetCurGrade(std::int32_t value) {
    const std::int32_t old = m_curGrade;
    m_curGrade = value;
    LocalSave::SetInt(GRADE, value);
    m_maxExp = MaxExpFor(value);
    Send::Post(msg::GradeChange{SaturatingSub(value, old), value});
}

void GradeMgr::SetCurExp(std::int32_t value) {
    const std::int32_t difference = SaturatingSub(value, m_curExp);
    m_curExp = value;
    if (value >= m_maxExp) {
        // Subtracts the old need, so it must come before SetCurGrade raises it: at grade 1 the
        // need is 1 x 100 + 100 = 200, so writing 250 leaves 50 towards 300.
        m_curExp = SaturatingSub(value, m_maxExp);
        SetCurGrade(SaturatingAdd(m_curGrade, 1));
    }
    Send::Post(msg::ExpChange{difference, m_curExp, m_maxExp});
}

}  // namespace hexgame
