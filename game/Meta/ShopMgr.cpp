#include "game/Meta/ShopMgr.h"

#include "game/Framework/Send.h"

namespace hexgame {

void ShopMgr::Init() {
    InitMsg();
}

void ShopMgr::Clear() {
    ClearMsg();
}

void ShopMgr::InitMsg() {
    Send::RegisterMsg(SendType::TryUnLockItem, {this, &ShopMgr::OnUnLockItem});
    Send::RegisterMsg(SendType::TaskComplete, {this, &ShopMgr::OnTaskComplete});
}

void ShopMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::TryUnLockItem, {this, &ShopMgr::OnUnLockItem});
    Send::UnregisterMsg(SendType::TaskComplete, {this, &ShopMgr::OnTaskComplete});
}

// No shop items exist in this game, so there is nothing to unlock or reward.
void ShopMgr::OnUnLockItem(const MsgPayload&) {}

void ShopMgr::OnTaskComplete(const MsgPayload&) {}

}  // namespace hexgame
