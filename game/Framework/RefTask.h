#pragma once
// A task and its goal (meta feature; its table is not loaded by this game). A task type's name
// is also the store key of that type's progress ("SignInDay", "BestScore", ...).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/Framework/EnumText.h"
#include "game/Framework/RefBase.h"

namespace hexgame {

enum class TaskType : std::int32_t {
    Nothing = 0,
    SignInDay = 1,
    GradeNum = 2,
    BestScore = 3,
    GameTimes = 4,
    ReliveTimes = 5,
};

inline constexpr std::array<EnumEntry<TaskType>, 6> kTaskTypeEntries{{
    {TaskType::Nothing, "Nothing"},
    {TaskType::SignInDay, "SignInDay"},
    {TaskType::GradeNum, "GradeNum"},
    {TaskType::BestScore, "BestScore"},
    {TaskType::GameTimes, "GameTimes"},
    {TaskType::ReliveTimes, "ReliveTimes"},
}};
constexpr std::string_view EnumTypeName(TaskType) {
    return "TaskType";
}
constexpr std::span<const EnumEntry<TaskType>> EnumEntries(TaskType) {
    return kTaskTypeEntries;
}

class RefTask : public RefBase {
  public:
    static constexpr std::string_view kClassName = "RefTask";

    static RefMap<std::int32_t, RefTask> cacheMap;
    // Null, after "error RefTask key:<id>", when no task has the id.
    static const RefTask* GetRef(std::int32_t id);

    std::string_view GetFirstKeyName() const override { return "TaskId"; }
    std::string_view ClassName() const override { return kClassName; }
    void LoadByLine(const TableRow& row, int rowNumber) override;

    std::int32_t TaskId = 0;
    hexgame::TaskType TaskType = hexgame::TaskType::Nothing;
    std::int32_t Condition = 0;
};

}  // namespace hexgame
