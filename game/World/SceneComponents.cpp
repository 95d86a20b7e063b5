/*
 * Makes GroundLatticeProxy known to the component registry, so that templates can carry it.
 */
#include "game/World/SceneComponents.h"

#include "engine/resource/ComponentRegistry.h"
#include "game/World/GroundLatticeProxy.h"

namespace hexgame {

void RegisterSceneComponents() {
    hex::ComponentRegistry::Register<GroundLatticeProxy>();
}

}  // namespace hexgame
