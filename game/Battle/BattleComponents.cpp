#include "game/Battle/BattleComponents.h"

namespace hexgame {

// The battle manager and the counters are plain singletons: no template places a component of
// this folder yet. Component types that join the battle register here.
void RegisterBattleComponents() {}

}  // namespace hexgame
