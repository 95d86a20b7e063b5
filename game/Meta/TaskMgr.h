#pragma once
// The task list of the meta features. No task table is loaded, so the manager only listens for
// progress changes (game/Wiring.cpp).
#include "game/Framework/Messages.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class TaskMgr : public Singleton<TaskMgr> {
  public:
    void OnTaskValueChange(const msg::TaskValueChange& change);
};

}  // namespace hexgame
