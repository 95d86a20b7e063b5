#pragma once
// The task list of the meta features. No task table is loaded, so the manager only listens for
// progress changes.
#include "game/Framework/MsgPayload.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class TaskMgr : public Singleton<TaskMgr> {
  public:
    void Init();
    void Clear();

    void OnTaskValueChange(const MsgPayload& args);

  private:
    void InitMsg();
    void ClearMsg();
};

}  // namespace hexgame
