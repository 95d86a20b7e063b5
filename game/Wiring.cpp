#include "game/Wiring.h"

#include <type_traits>

#include "game/Battle/BattleMgr.h"
#include "game/Battle/RunRecord.h"
#include "game/Battle/ScoreMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Framework/Send.h"
#include "game/Meta/ShopMgr.h"
#include "game/Meta/SoundMgr.h"
#include "game/Meta/TaskMgr.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Snake/PlayerViewMgr.h"
#include "game/World/SceneMgr.h"

namespace hexgame {
namespace {

// A line names a manager's handler; the manager is its class's process-wide instance. Only: the
// lines of that one manager, or of all (void).
template <class Only>
struct Link {
    bool on = true;

    template <class Manager, class E>
    void operator()(void (Manager::*handler)(const E&)) const {
        if constexpr (std::is_void_v<Only> || std::is_same_v<Only, Manager>)
            Apply(Manager::Instance(), handler);
    }
    template <class Receiver, class Handler>
    void Apply(Receiver& receiver, Handler handler) const {
        on ? Send::On(receiver, handler) : Send::Off(receiver, handler);
    }
};

}  // namespace

template <class Link>
void Wiring::Managers(const Link& link) {
    // BeAttack: a shot, strike or laser hit the head or a segment.
    link(&PlayerMgr::BeAttack);          // the hit points fall first: a dead head ends the battle
    link(&PlayerViewMgr::WhenBeAttack);  // then the damage number and the head's flash
    link(&RunRecord::OnBeAttack);        // the head's lethal hit and what dealt it, once it is dead

    // The body as the view shows it.
    link(&PlayerViewMgr::CureExorcismsHP);  // SnakeCureHP: the heal effect
    link(&PlayerViewMgr::BodyDestroy);      // SnakeBodyDestroy: the break effect of its level
    link(&PlayerViewMgr::ExtendExorcism);   // ExtendExorcism: the new segment swells
    link(&PlayerViewMgr::MergeExorcism);    // MergerExorcism: the merge effects and swell

    // DestoryEnemy: the snake ate an enemy.
    link(&PlayerViewMgr::WhenEatEnemy);  // the bite shows at once
    link(&EnemyMgr::DestoryEnemy);       // the body grows, the gold is paid, the unit goes back
    link(&BattleMgr::ThisLVProcess);     // counts the kill; the goal wins the level
    link(&ScoreMgr::SkillOne);           // one point
    link(&CardMgr::EnegryAdd);           // after the count: a full bar offers cards below the goal
    link(&BattleMgr::StoreWonLevel);     // after every handler above: a won level stored whole
    link(&BattleMgr::ReportKillCount);   // last: the HUD hears the counter (KillCountChange)

    // LatticeChange: the snake entered another cell.
    link(&SceneMgr::RandomTerrain);  // the world around it is streamed

    // GoldChange: the run's gold moved.
    link(&RunRecord::OnGoldChange);  // gold earned in play counts for the result windows

    // The meta features, which have nothing to do yet.
    link(&ShopMgr::OnUnLockItem);       // TryUnLockItem
    link(&ShopMgr::OnTaskComplete);     // TaskComplete
    link(&TaskMgr::OnTaskValueChange);  // TaskValueChange

    // GetCard: a card was chosen, earned or bought.
    link(&CardMgr::GetCard);  // its effect applies (or waits for the window to close)
}

template <class Link>
void Wiring::Sound(SoundMgr& sound, const Link& link) {
    link.Apply(sound, &SoundMgr::OnEat);          // DestoryEnemy: the bite, higher in a streak
    link.Apply(sound, &SoundMgr::OnBeAttack);     // BeAttack: a hit on the head only
    link.Apply(sound, &SoundMgr::OnBodyDestroy);  // SnakeBodyDestroy
    link.Apply(sound, &SoundMgr::OnMerge);        // MergerExorcism: the chime by the new level
    link.Apply(sound, &SoundMgr::OnSelectCard);   // SelectCard: the cards come up
    link.Apply(sound, &SoundMgr::OnGetCard);      // GetCard
}

void Wiring::Connect() {
    Managers(Link<void>{true});
}

void Wiring::Disconnect() {
    Managers(Link<void>{false});
}

template <class Manager>
void Wiring::ConnectOnly() {
    Managers(Link<Manager>{true});
}

template <class Manager>
void Wiring::DisconnectOnly() {
    Managers(Link<Manager>{false});
}

void Wiring::Connect(SoundMgr& sound) {
    Sound(sound, Link<void>{true});
}

void Wiring::Disconnect(SoundMgr& sound) {
    Sound(sound, Link<void>{false});
}

#define HEX_WIRING_MANAGER(Manager)               \
    template void Wiring::ConnectOnly<Manager>(); \
    template void Wiring::DisconnectOnly<Manager>();
HEX_WIRING_MANAGER(PlayerMgr)
HEX_WIRING_MANAGER(PlayerViewMgr)
HEX_WIRING_MANAGER(EnemyMgr)
HEX_WIRING_MANAGER(BattleMgr)
HEX_WIRING_MANAGER(ScoreMgr)
HEX_WIRING_MANAGER(CardMgr)
HEX_WIRING_MANAGER(SceneMgr)
HEX_WIRING_MANAGER(ShopMgr)
HEX_WIRING_MANAGER(TaskMgr)
HEX_WIRING_MANAGER(RunRecord)
#undef HEX_WIRING_MANAGER

}  // namespace hexgame
