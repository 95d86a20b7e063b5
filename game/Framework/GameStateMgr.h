#pragma once
// The top-level state (loading, main, battle, game over). Every switch closes the windows of
// groups 0 to 4 and opens the windows of the new state.
#include "game/Framework/GameState.h"
#include "game/Framework/IGameStateWindows.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class GameStateMgr : public Singleton<GameStateMgr> {
  public:
    void Init() {}
    void Clear() {}

    void SwitchState(GameState state);

    GameState CurState() const { return curState; }
    GameState PreState() const { return preState; }

    // The window framework; null (the default) opens and closes nothing.
    void SetWindows(IGameStateWindows* windows) { windows_ = windows; }

  private:
    void CloseStateGroups();
    void OpenStateWindows(GameState state);

    GameState curState = GameState::None;
    GameState preState = GameState::None;
    IGameStateWindows* windows_ = nullptr;
};

}  // namespace hexgame
