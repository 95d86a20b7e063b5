#pragma once
// The card side of a run: the energy every eaten enemy fills, and the two lasting bonuses (more
// gold per reward, healing per kill). The three values are stored with the run; every setter
// stores at once. The card draw, the choice window and the card effects join with the cards;
// for now the manager keeps the values and its handlers' places on the bus.
#include <cstdint>
#include <string_view>

#include "game/Framework/MsgPayload.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class BattleMgr;

class CardMgr : public Singleton<CardMgr> {
  public:
    static constexpr std::string_view ENEGRY = "Enegry";
    static constexpr std::string_view KILLADDGOLD = "KillAddGold";
    static constexpr std::string_view KILLANDCURE = "KillAndCure";
    static constexpr std::int32_t BaseLvUpEnegry = 20;

    CardMgr() = default;

    // Energy since the last card choice. The restart zeroes it here directly, without storing.
    std::int32_t enegry = 0;
    BattleMgr* battleMgr = nullptr;

    // Registers EnegryAdd and GetCard, then restores the three values through their setters (so
    // each is stored again).
    void Init();
    void Clear();

    std::int32_t Energy() const { return enegry; }
    void SetEnergy(std::int32_t value);
    float EnergyProcess() const { return static_cast<float>(enegry) / static_cast<float>(BaseLvUpEnegry); }
    // Gold bonus as a fraction: every gold reward is (AddGold + 1) x its base.
    float AddGold() const { return m_AddGold; }
    void SetAddGold(float value);
    // Heal per kill, as a fraction of the head's maximum hit points.
    float KillAndCure() const { return m_KillAndCure; }
    void SetKillAndCure(float value);

    // Stores zeros for the three values; memory is left as it is.
    void JustClearLocalData();

    // Handler of DestoryEnemy (payload ignored).
    void EnegryAdd(const MsgPayload& objects);
    // Handler of GetCard [RefCard].
    void GetCard(const MsgPayload& objects);

  private:
    // A stored fraction that is no finite, non-negative number is logged and read as 0.
    static float ReadStoredFraction(std::string_view key);
    static std::int32_t ReadStoredEnergy();

    float m_AddGold = 0.0f;
    float m_KillAndCure = 0.0f;
};

}  // namespace hexgame
