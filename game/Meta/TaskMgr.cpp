#include "game/Meta/TaskMgr.h"

namespace hexgame {

// Without tasks there is no progress to re-check.
void TaskMgr::OnTaskValueChange(const msg::TaskValueChange& /*change*/) {}

}  // namespace hexgame
