/*
 * Adds two component classes to the registry, after which templates can name them, so it must run
 * before such templates load.
 */
#include "game/Enemies/EnemyComponents.h"

#include "engine/resource/ComponentRegistry.h"
#include "game/Enemies/EnemyBekillProxy.h"
#include "game/Enemies/StrikeMarkerProxy.h"

namespace hexgame {

void RegisterEnemyComponents() {
    hex::ComponentRegistry::Register<EnemyBekillProxy>();
    hex::ComponentRegistry::Register<StrikeMarkerProxy>();
}

}  // namespace hexgame
