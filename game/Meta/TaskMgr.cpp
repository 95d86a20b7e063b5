#include "game/Meta/TaskMgr.h"

#include "game/Framework/Send.h"

namespace hexgame {

void TaskMgr::Init() {
    InitMsg();
}

void TaskMgr::Clear() {
    ClearMsg();
}

void TaskMgr::InitMsg() {
    Send::RegisterMsg(SendType::TaskValueChange, {this, &TaskMgr::OnTaskValueChange});
}

void TaskMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::TaskValueChange, {this, &TaskMgr::OnTaskValueChange});
}

// Without tasks there is no progress to re-check.
void TaskMgr::OnTaskValueChange(const MsgPayload&) {}

}  // namespace hexgame
