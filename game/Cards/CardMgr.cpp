#include "game/Cards/CardMgr.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/Battle/BattleMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/Send.h"

namespace hexgame {

void CardMgr::Init() {
    Send::RegisterMsg(SendType::DestoryEnemy, BroadcastCallBack{this, &CardMgr::EnegryAdd});
    Send::RegisterMsg(SendType::GetCard, BroadcastCallBack{this, &CardMgr::GetCard});
    battleMgr = &BattleMgr::Instance();
    SetEnergy(ReadStoredEnergy());
    SetAddGold(ReadStoredFraction(KILLADDGOLD));
    SetKillAndCure(ReadStoredFraction(KILLANDCURE));
}

void CardMgr::Clear() {
    Send::UnregisterMsg(SendType::DestoryEnemy, BroadcastCallBack{this, &CardMgr::EnegryAdd});
    Send::UnregisterMsg(SendType::GetCard, BroadcastCallBack{this, &CardMgr::GetCard});
}

void CardMgr::SetEnergy(std::int32_t value) {
    enegry = value;
    LocalSave::SetInt(ENEGRY, value);
    // The battle screen's energy bar follows here with the battle screen.
}

void CardMgr::SetAddGold(float value) {
    m_AddGold = value;
    LocalSave::SetFloat(KILLADDGOLD, value);
}

void CardMgr::SetKillAndCure(float value) {
    m_KillAndCure = value;
    LocalSave::SetFloat(KILLANDCURE, value);
}

void CardMgr::JustClearLocalData() {
    LocalSave::SetInt(ENEGRY, 0);
    LocalSave::SetFloat(KILLADDGOLD, 0.0f);
    LocalSave::SetFloat(KILLANDCURE, 0.0f);
}

void CardMgr::EnegryAdd(const MsgPayload& /*objects*/) {
    // filled in with the card manager
}

void CardMgr::GetCard(const MsgPayload& /*objects*/) {
    // filled in with the card manager
}

float CardMgr::ReadStoredFraction(std::string_view key) {
    const float value = LocalSave::GetFloat(key, 0.0f);
    if (std::isfinite(value) && value >= 0.0f) return value;
    hex::Log::Error("CardMgr: stored \"{}\" = {} is no bonus; 0 is used", key, value);
    return 0.0f;
}

std::int32_t CardMgr::ReadStoredEnergy() {
    const std::int32_t value = LocalSave::GetInt(ENEGRY, 0);
    if (value >= 0) return value;
    hex::Log::Error("CardMgr: stored \"{}\" = {} is negative; 0 is used", ENEGRY, value);
    return 0;
}

}  // namespace hexgame
