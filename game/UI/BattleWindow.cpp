#include "game/UI/BattleWindow.h"

namespace hexgame {

void BattleWindow::isMain() {
    // filled in with the battle screen
}

}  // namespace hexgame
