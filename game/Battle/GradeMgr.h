#pragma once
// The player's grade and experience. The grade is stored and persists across runs; experience
// lives in memory only and starts at 0 on each launch. The experience needed for the next grade
// is always grade * GradeMaxExp + DefaultMaxExp.
#include <cstdint>
#include <string_view>

#include "game/Framework/Singleton.h"

namespace hexgame {

class GradeMgr : public Singleton<GradeMgr> {
  public:
    static constexpr std::string_view GRADE = "Grade";
    static constexpr std::int32_t DefaultMaxExp = 100;
    static constexpr std::int32_t GradeMaxExp = 100;

    // Restores the grade quietly (1 when none is stored) and starts with no experience.
    void Init();
    void Clear() {}

    std::int32_t CurGrade() const { return m_curGrade; }
    // Stores the grade, resets the experience needed and posts GradeChange [new - old, new].
    void SetCurGrade(std::int32_t value);

    std::int32_t CurExp() const { return m_curExp; }
    // Reaching the experience needed gains one grade (never more per write, however large the
    // value) and keeps the excess; then posts ExpChange [value - previous, experience, needed].
    void SetCurExp(std::int32_t value);

    std::int32_t MaxExp() const { return m_maxExp; }

  private:
    static constexpr std::int32_t kDefaultGrade = 1;

    static std::int32_t MaxExpFor(std::int32_t grade);
    // A grade is at least 1; a stored lower one is logged and read as 1.
    static std::int32_t ReadStoredGrade();

    std::int32_t m_curGrade = kDefaultGrade;
    std::int32_t m_maxExp = MaxExpFor(kDefaultGrade);
    std::int32_t m_curExp = 0;
};

}  // namespace hexgame
