/*
 * Enters the snake's component types in the engine's component registry, with one Register call
 * per type; a further type joins them with its include and call here.
 */
#include "game/Snake/SnakeComponents.h"

#include "engine/resource/ComponentRegistry.h"
#include "game/Snake/CameraMgr.h"
#include "game/Snake/HpBarProxy.h"
#include "game/Snake/PopProxy.h"
#include "game/Snake/SnakeMouthOpenProxy.h"

namespace hexgame {

void RegisterSnakeComponents() {
    hex::ComponentRegistry::Register<CameraMgr>();
    hex::ComponentRegistry::Register<HpBarProxy>();
    hex::ComponentRegistry::Register<SnakeMouthOpenProxy>();
    hex::ComponentRegistry::Register<PopProxy>();
}

}  // namespace hexgame
