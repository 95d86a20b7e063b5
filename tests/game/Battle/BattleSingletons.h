#pragma once
// The battle's process-wide managers: back to their constructed state, and initialised in the
// start-up's order. Under ctest every case runs in a process of its own; resetting keeps a direct
// run of a test binary (all cases in one process) honest too.
#include "game/Battle/AdBattlePause.h"
#include "game/Battle/BattleMgr.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Battle/GradeMgr.h"
#include "game/Battle/RunRecord.h"
#include "game/Battle/ScoreMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/RandomLaunchMgr.h"
#include "game/Framework/GameStateMgr.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/RefDataMgr.h"
#include "game/Snake/CameraMgr.h"
#include "game/Snake/PlayerInput.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Snake/PlayerViewMgr.h"
#include "game/UI/BattleWindow.h"
#include "game/UI/GameStateWindows.h"
#include "game/UI/WindowMgr.h"
#include "game/Wiring.h"
#include "game/World/Battlefield.h"
#include "game/World/SceneMgr.h"

namespace hexgame::battletest {

// Every process-wide manager the battle touches, unregistered and back to its constructed state.
inline void FreshBattleSingletons() {
    Wiring::Disconnect();
    SceneMgr::Instance().Clear();
    GameStateMgr::Instance() = GameStateMgr();
    GameStateMgr::Instance().SetWindows(&GameStateWindows::Instance());
    WindowMgr::Instance() = WindowMgr();
    ObjectPool::Instance() = ObjectPool();
    Battlefield::Instance().ClearAllLattice();
    PlayerInput::Instance() = PlayerInput();
    PlayerMgr::Instance() = PlayerMgr();
    PlayerViewMgr::Instance() = PlayerViewMgr();
    SceneMgr::Instance() = SceneMgr();
    EnemyMgr::Instance() = EnemyMgr();
    RandomLaunchMgr::Instance() = RandomLaunchMgr();
    CardMgr::Instance() = CardMgr();
    CurrencyMgr::Instance() = CurrencyMgr();
    ScoreMgr::Instance() = ScoreMgr();
    GradeMgr::Instance() = GradeMgr();
    BattleMgr::Instance() = BattleMgr();
    AdBattlePause::Instance() = AdBattlePause();
    RunRecord::Instance() = RunRecord();
}

// The start-up's initialisations and its wiring, in its order, without the entry component's
// choice between resume and opening: the battle is left in Wait.
inline void InitBattleManagers() {
    RefDataMgr::Instance().InitBasic();
    CameraMgr::Instance().SetFocusAngel({0.0f, 0.0f, 0.0f});
    ObjectPool::Instance().Init();
    BattleMgr::Instance().Init();
    GradeMgr::Instance().Init();
    CurrencyMgr::Instance().Init();
    ScoreMgr::Instance().Init();
    Battlefield::Instance().Init();
    EnemyMgr::Instance().Init();
    BattleWindow::Instance();
    CardMgr::Instance().Init();
    RandomLaunchMgr::Instance().Init();
    Wiring::Connect();
}

}  // namespace hexgame::battletest
