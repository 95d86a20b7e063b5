/*
 * Fills three record caches in turn, and can run a list of loading routines.
 */
#include "game/Framework/RefDataMgr.h"

#include "game/Framework/CoDelegator.h"
#include "game/Framework/RefCard.h"
#include "game/Framework/RefEnemy.h"
#include "game/Framework/RefSnake.h"

namespace hexgame {

void RefDataMgr::InitBasic() {
    LoadGeneric(RefCard::cacheMap);
    LoadGeneric(RefEnemy::cacheMap);
    LoadGeneric(RefSnake::cacheMap);
}

hex::Routine RefDataMgr::Init() {
    hex::Log::Info("RefDataMgr Init Start!!!");
    // Each loader finishes before the next is called; the list must not change while this routine
    // is suspended.
    for (const std::function<hex::Routine()>& loader : loaders_)
        co_await CoDelegator::StartCoroutine(loader());
    hex::Log::Info("RefDataMgr Init End!!!");
}

}  // namespace hexgame
