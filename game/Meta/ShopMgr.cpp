#include "game/Meta/ShopMgr.h"

namespace hexgame {

// No shop items exist in this game, so there is nothing to unlock or reward.
void ShopMgr::OnUnLockItem(const msg::TryUnLockItem& /*item*/) {}

void ShopMgr::OnTaskComplete(const msg::TaskComplete& /*task*/) {}

}  // namespace hexgame
