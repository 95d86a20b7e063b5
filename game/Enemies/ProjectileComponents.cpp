/*
 * Makes BulletProxy known to the component registry through one explicit call.
 */
#include "game/Enemies/ProjectileComponents.h"

#include "engine/resource/ComponentRegistry.h"
#include "game/Enemies/BulletProxy.h"

namespace hexgame {

void RegisterProjectileComponents() {
    hex::ComponentRegistry::Register<BulletProxy>();
}

}  // namespace hexgame
