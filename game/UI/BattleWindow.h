#pragma once
// The battle screen: joystick, hit points, kill counter, gold and energy. Its controls and its
// touch handling join with the battle screen; for now it is the window the battle opens.
#include <string_view>

#include "game/Framework/Singleton.h"

namespace hexgame {

class BattleWindow : public Singleton<BattleWindow> {
  public:
    static constexpr std::string_view kWindowName = "BattleWindow";

    BattleWindow() = default;

    // The start form: only "START GAME", waiting for the first touch.
    void isMain();
};

}  // namespace hexgame
