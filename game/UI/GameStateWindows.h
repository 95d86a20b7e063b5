#pragma once
// The windows of the game states, as the state machine asks for them: opening by class name,
// closing by group, and the battle HUD's start form.
#include <string_view>

#include "game/Framework/IGameStateWindows.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class GameStateWindows final : public Singleton<GameStateWindows>, public IGameStateWindows {
  public:
    GameStateWindows() = default;

    void CloseGroupWindow(int group) override;
    void OpenWindow(std::string_view windowClass) override;
    void BattleWindowIsMain() override;
};

}  // namespace hexgame
