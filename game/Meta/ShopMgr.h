#pragma once
// The item shop of the meta features. The game loads no shop table and opens no shop window,
// so the manager only takes its place on the bus (game/Wiring.cpp): unlock requests and
// completed tasks.
#include "game/Framework/Messages.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class ShopMgr : public Singleton<ShopMgr> {
  public:
    void OnUnLockItem(const msg::TryUnLockItem& item);
    void OnTaskComplete(const msg::TaskComplete& task);
};

}  // namespace hexgame
