/*
 * Enters Launch and CoDelegator in the engine's component registry; a scene that places Launch
 * needs this done first.
 */
#include "game/Framework/FrameworkComponents.h"

#include "engine/resource/ComponentRegistry.h"
#include "game/Framework/CoDelegator.h"
#include "game/Framework/Launch.h"

namespace hexgame {

void RegisterFrameworkComponents() {
    hex::ComponentRegistry::Register<Launch>();
    hex::ComponentRegistry::Register<CoDelegator>();
}

}  // namespace hexgame
