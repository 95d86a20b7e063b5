#pragma once
// The card side of a run: the energy every eaten enemy fills, the random draw of upgrade cards,
// and the effects of a card taken. Two effects last for the run (more gold per reward, healing
// per kill) and are stored with it, as is the energy. The setters change memory only: the three
// values reach the store with the next snapshot of the whole run (SaveCardData, called by
// BattleMgr::SaveGameData).
//
// A full bar (20) opens the card choice, unless the level's kill goal is already reached: the
// energy then keeps rising and is spent by the first kill below the goal again (normally the
// first kill of the next level). Heals and added segments are held back until the player leaves
// the card window or the shop; the other effects apply when the card is taken.
//
// Card lists (Messages.h) travel on the bus as `const CardList*` pointing at the sender's list,
// which lives until every handler has returned (handlers run inside the send).
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "game/Framework/Messages.h"
#include "game/Framework/RefCard.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class BattleMgr;

class CardMgr : public Singleton<CardMgr> {
  public:
    static constexpr std::string_view ENEGRY = "Enegry";
    static constexpr std::string_view KILLADDGOLD = "KillAddGold";
    static constexpr std::string_view KILLANDCURE = "KillAndCure";
    static constexpr std::int32_t BaseLvUpEnegry = 20;
    // Ordinary cards are the first FunCard rows of the card table, the hats the CupCard after them.
    static constexpr std::int32_t FunCard = 6;
    static constexpr std::int32_t CupCard = 9;

    CardMgr() = default;

    // Energy since the last card choice. The restart zeroes it here directly, without storing.
    std::int32_t enegry = 0;
    // Effects of heal and segment cards, waiting for the window that gave them to close.
    std::vector<std::function<void()>> cardDelayEffect;
    BattleMgr* battleMgr = nullptr;

    // Restores the three values through their setters (so EnergyChange refreshes the bar).
    void Init();

    std::int32_t Energy() const { return enegry; }
    // Sets the energy and the battle screen's energy bar (loaded hidden if need be).
    void SetEnergy(std::int32_t value);
    // The energy a snapshot of the run stores: a full bar while a card offer waits for its choice.
    std::int32_t StoredEnergy() const;
    // Writes the energy and both bonuses; part of the run's snapshot.
    void SaveCardData() const;
    // Not clamped: above 1 while energy is kept beyond a full bar.
    float EnergyProcess() const { return static_cast<float>(enegry) / static_cast<float>(BaseLvUpEnegry); }
    // Gold bonus as a fraction: every gold reward is (AddGold + 1) x its base.
    float AddGold() const { return m_AddGold; }
    void SetAddGold(float value);
    // Heal per kill, as a fraction of the head's maximum hit points.
    float KillAndCure() const { return m_KillAndCure; }
    void SetKillAndCure(float value);

    // Up to num different cards from the table positions [MinCardRange, CardRange), each drawn
    // uniformly from the positions left. Positions the table does not have are left out (logged).
    CardList GetCardList(std::int32_t num, std::int32_t MinCardRange, std::int32_t CardRange);
    // Draws the shop's two ordinary cards and one hat, and posts ShopCard with them.
    void ShopCard();
    // A card was taken (or the window that offered it closed): its held-back effects run at once
    // (nothing moves while a card window is open, so they give what they would on leaving) and
    // the run is stored, the card with what it gave and what it cost.
    void SettleCards();
    // Runs the held-back card effects in the order the cards were taken, then forgets them.
    // Effects held back while they run wait for the next release.
    void CardDelayEffect();

    // The run's restart: energy 0 in memory only, both bonuses 0 through their setters. Effects
    // still held back stay.
    void ClearAllCard();
    // Stores zeros for the three values; memory is left as it is.
    void JustClearLocalData();

    // Handler of DestoryEnemy (the enemy's id is not read).
    void EnegryAdd(const msg::DestoryEnemy& kill);
    // Handler of GetCard.
    void GetCard(const msg::GetCard& taken);

  private:
    std::int32_t NeedEnegry() const { return BaseLvUpEnegry; }
    bool KillGoalReached() const;
    void OpenCardChoice();
    void HoldBack(std::function<void()> effect) { cardDelayEffect.push_back(std::move(effect)); }
    void ApplyCard(const RefCard& card);

    // A stored fraction that is no finite, non-negative number is logged and read as 0.
    static float ReadStoredFraction(std::string_view key);
    static std::int32_t ReadStoredEnergy();
    // A card's Value as a fraction, in single precision.
    static float Percent(std::int32_t value) { return static_cast<float>(value) * 0.01f; }

    float m_AddGold = 0.0f;
    float m_KillAndCure = 0.0f;
    // A card choice is on screen and its free card not yet taken.
    bool offerWaiting_ = false;
};

}  // namespace hexgame
