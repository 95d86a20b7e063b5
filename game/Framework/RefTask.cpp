/*
 * Reads tasks and their goal numbers and finds them by key.
 */
#include "game/Framework/RefTask.h"

namespace hexgame {

RefMap<std::int32_t, RefTask> RefTask::cacheMap;

const RefTask* RefTask::GetRef(std::int32_t id) {
    return LookUp(cacheMap, id);
}

void RefTask::LoadByLine(const TableRow& row, int rowNumber) {
    RefBase::LoadByLine(row, rowNumber);
    TaskId = GetInt("TaskId");
    // A blank or unknown name becomes Nothing, the zero value.
    TaskType = GetEnum<hexgame::TaskType>("TaskType");
    Condition = GetInt("Condition");
}

}  // namespace hexgame
