#pragma once
// The game's reference tables: InitBasic loads the card, enemy and snake tables synchronously at
// start-up, in that order.
#include <functional>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/Framework/BaseRefDataMgr.h"

namespace hexgame {

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
  public:
    RefDataMgr() = default;

    // Fills RefCard, RefEnemy and RefSnake cacheMap; pendings is back at 0 when it returns.
    void InitBasic();

    // Runs the loading routines of its list one after another through the routine host, between
    // "RefDataMgr Init Start!!!" and "RefDataMgr Init End!!!". The game's list is empty.
    hex::Routine Init();

  private:
    std::vector<std::function<hex::Routine()>> loaders_;
};

}  // namespace hexgame
