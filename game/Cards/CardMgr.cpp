/*
 * Turns kills into card offers and taken cards into effects. EnegryAdd counts a kill, and a full
 * bar makes OpenCardChoice open the window, pause the battle and post three drawn cards. A taken
 * card comes back through GetCard to ApplyCard, which either changes a value at once or queues a
 * closure in cardDelayEffect. SettleCards ends the round by running that queue and having the
 * battle manager save the run.
 */
#include "game/Cards/CardMgr.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/Battle/BattleMgr.h"
#include "game/Battle/CounterMath.h"
#include "game/Cards/CardWindow.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/Send.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Snake/PlayerViewMgr.h"
#include "game/UI/WindowMgr.h"

namespace hexgame {

void CardMgr::Init() {
    battleMgr = &BattleMgr::Instance();
    // A full bar restored here does not open the card window, since only EnegryAdd tests it: a
    // stored 20 becomes 21 at the next kill and opens the offer then, if the kill goal allows.
    SetEnergy(ReadStoredEnergy());
    SetAddGold(ReadStoredFraction(KILLADDGOLD));
    SetKillAndCure(ReadStoredFraction(KILLANDCURE));
}

// ---- Stored values ----------------------------------------------------------------------------

void CardMgr::SetEnergy(std::int32_t value) {
    enegry = value;
    Send::Post(msg::EnergyChange{value, NeedEnegry()});
}

void CardMgr::SetAddGold(float value) {
    m_AddGold = value;
}

void CardMgr::SetKillAndCure(float value) {
    m_KillAndCure = value;
}

// An offer on screen has spent the energy but given no card yet: the run is stored with the bar
// full, so a run resumed from it offers the cards again at its next kill.
std::int32_t CardMgr::StoredEnergy() const {
    return offerWaiting_ ? std::max(enegry, NeedEnegry()) : enegry;
}

void CardMgr::SaveCardData() const {
    LocalSave::SetInt(ENEGRY, StoredEnergy());
    LocalSave::SetFloat(KILLADDGOLD, m_AddGold);
    LocalSave::SetFloat(KILLANDCURE, m_KillAndCure);
}

void CardMgr::ClearAllCard() {
    // Writing the field directly bypasses SetEnergy, so no EnergyChange is posted from here.
    enegry = 0;
    SetKillAndCure(0.0f);
    SetAddGold(0.0f);
}

void CardMgr::JustClearLocalData() {
    LocalSave::SetInt(ENEGRY, 0);
    LocalSave::SetFloat(KILLADDGOLD, 0.0f);
    LocalSave::SetFloat(KILLANDCURE, 0.0f);
}

float CardMgr::ReadStoredFraction(std::string_view key) {
    const float value = LocalSave::GetFloat(key, 0.0f);
    // NaN and infinity must be stopped here: ApplyCard adds each new bonus to the current one, so
    // no later card could bring the sum back to a finite number.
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

// ---- Energy -----------------------------------------------------------------------------------

// Runs after the battle manager's own handler, so HasKill already counts this kill.
void CardMgr::EnegryAdd(const msg::DestoryEnemy& /*kill*/) {
    SetEnergy(SaturatingAdd(enegry, 1));
    // At 19 energy this kill makes 20 and opens the offer. With the kill goal reached the bar just
    // goes on to 21, 22 and so on, because nothing is spent.
    if (enegry >= NeedEnegry() && !KillGoalReached()) OpenCardChoice();
    if (m_KillAndCure > 0.0f) PlayerMgr::Instance().HealHead(m_KillAndCure);
}

bool CardMgr::KillGoalReached() const {
    // Init sets battleMgr; the fallback lets the test work before that.
    const BattleMgr& battle = battleMgr ? *battleMgr : BattleMgr::Instance();
    return battle.HasKill >= battle.NeedKill();
}

// The window opens first so that its SelectCard handler is registered when the cards are posted.
void CardMgr::OpenCardChoice() {
    WindowMgr::Instance().OpenWindow<CardWindow>();
    (battleMgr ? *battleMgr : BattleMgr::Instance()).PauseGame();
    const CardList cards = GetCardList(3, 0, FunCard);
    // The whole bar is spent, surplus included: 23 saved up past the goal becomes 0, not 3.
    SetEnergy(0);
    offerWaiting_ = true;
    Send::Post(msg::SelectCard{&cards});
}

// ---- Draws ------------------------------------------------------------------------------------

CardList CardMgr::GetCardList(std::int32_t num, std::int32_t MinCardRange, std::int32_t CardRange) {
    // Draws without replacement: it lists the usable positions, picks a random index into that
    // list, and removes the entry before the next pick.
    const std::int32_t rows = static_cast<std::int32_t>(RefCard::cacheMap.size());
    const std::int32_t first = std::max(MinCardRange, 0);
    const std::int32_t end = std::min(CardRange, rows);
    // A difference means the request was clipped. With a table of 4 rows, a request for positions
    // 0 to 5 is logged and drawn from 0 to 3.
    if (first != MinCardRange || end != CardRange) {
        hex::Log::Error(
            "CardMgr: cards {} to {} asked for, but the card table has {} rows; drawing from {} to {}",
            MinCardRange, CardRange - 1, rows, first, end - 1);
    }
    std::vector<std::int32_t> candidates;
    for (std::int32_t position = first; position < end; ++position)
        candidates.push_back(position);

    CardList cards;
    const std::int32_t draws = std::min(num, CardRange);
    for (std::int32_t d = 0; d < draws && !candidates.empty(); ++d) {
        const int i = hex::Random::Range(0, static_cast<int>(candidates.size()));
        const std::int32_t position = candidates[static_cast<std::size_t>(i)];
        // Erasing the pick keeps the cards distinct: after 2 is drawn from 0 to 5, the next index
        // picks among 0, 1, 3, 4 and 5.
        candidates.erase(candidates.begin() + i);
        // The list holds plain pointers to records that the table owns, so it must not be kept
        // past a reload of the table.
        cards.push_back(RefCard::cacheMap.At(static_cast<std::size_t>(position)).second.get());
    }
    if (static_cast<std::int32_t>(cards.size()) < draws) {
        hex::Log::Error("CardMgr: {} different cards asked for, only {} could be drawn", draws, cards.size());
    }
    return cards;
}

void CardMgr::ShopCard() {
    CardList cards = GetCardList(2, 0, FunCard);
    // Hats sit at positions 6 to 14. If the table has none, the shop is posted with the ordinary
    // cards alone.
    const CardList hats = GetCardList(1, FunCard, FunCard + CupCard);
    if (!hats.empty()) cards.push_back(hats.front());
    Send::Post(msg::ShopCard{&cards});
}

// ---- Effects ----------------------------------------------------------------------------------

void CardMgr::GetCard(const msg::GetCard& taken) {
    const RefCard* card = taken.card;
    hex::Log::Info("GetCard");
    if (!card) {
        hex::Log::Error("CardMgr: GetCard without a card; nothing is applied");
        return;
    }
    ApplyCard(*card);
}

// Held-back effects keep the card's value, not the record: a reloaded table cannot pull it away.
void CardMgr::ApplyCard(const RefCard& card) {
    PlayerMgr* player = &PlayerMgr::Instance();
    const std::int32_t value = card.Value;
    switch (card.CardType) {
        case CardType::HealHead:
            HoldBack([player, value] { player->HealHead(Percent(value)); });
            break;
        case CardType::HealBody:
            HoldBack([player, value] {
                // By index: a heal's message must not be able to pull the list from under the walk.
                for (std::size_t i = 0; i < player->Exorcisms.size(); ++i)
                    player->Exorcisms[i]->Heal(Percent(value));
            });
            break;
        case CardType::AddBody:
            // The second level is read when the effect runs, not when the card is taken, so two
            // queued cards each see the level of their own moment.
            HoldBack([player] { player->ExtendExorcisms(player->GetSecondLv()); });
            break;
        case CardType::Income:
            // Bonuses add up and do not compound: two cards of Value 10 give 0.2, which makes
            // rewards 1.2 times their base.
            SetAddGold(m_AddGold + Percent(value));
            break;
        case CardType::Devoured:
            SetKillAndCure(m_KillAndCure + Percent(value));
            break;
        case CardType::AddSpeed:
            // The gain is a share of DefaulSpeed, not of the current speed, so equal cards add
            // equal amounts however fast the snake already is.
            player->SetSpeed(player->Speed() + Percent(value) * PlayerMgr::DefaulSpeed);
            break;
        case CardType::Hat:
            // Value is passed on as it is here, not as a percentage.
            PlayerViewMgr::Instance().ChangeHat(value);
            break;
    }
}

void CardMgr::SettleCards() {
    // The flag has to drop before the save, or StoredEnergy would write a full bar and the resumed
    // run would offer cards again. The effects also run before the save, so that the snapshot
    // holds their results.
    offerWaiting_ = false;
    CardDelayEffect();
    (battleMgr ? *battleMgr : BattleMgr::Instance()).SaveGameData();
}

void CardMgr::CardDelayEffect() {
    std::vector<std::function<void()>> effects;
    // The swap empties the member before anything runs. An effect that calls HoldBack then appends
    // to the member, not to the vector being walked, whose iterators a push could invalidate.
    effects.swap(cardDelayEffect);
    for (const std::function<void()>& effect : effects) {
        if (effect) effect();
    }
}

}  // namespace hexgame
