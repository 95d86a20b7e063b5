#pragma once
// The item shop of the meta features. The game loads no shop table and opens no shop window,
// so the manager only takes its place on the bus: unlock requests and completed tasks.
#include "game/Framework/MsgPayload.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class ShopMgr : public Singleton<ShopMgr> {
  public:
    void Init();
    void Clear();

    void OnUnLockItem(const MsgPayload& args);
    void OnTaskComplete(const MsgPayload& args);

  private:
    void InitMsg();
    void ClearMsg();
};

}  // namespace hexgame
