/*
 * Must run before templates naming EnemyBekillProxy are loaded, so the loader can create it.
 */
#include "game/Enemies/EnemyComponents.h"

#include "engine/resource/ComponentRegistry.h"
#include "game/Enemies/EnemyBekillProxy.h"

namespace hexgame {

void RegisterEnemyComponents() {
    hex::ComponentRegistry::Register<EnemyBekillProxy>();
}

}  // namespace hexgame
