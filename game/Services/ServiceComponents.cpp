/*
 * Registers AdManager and AdWindow with the engine's component registry, one call per type, so
 * that templates can use them.
 */
#include "game/Services/ServiceComponents.h"

#include "engine/resource/ComponentRegistry.h"
#include "game/Services/AdManager.h"
#include "game/Services/AdWindow.h"

namespace hexgame {

void RegisterServiceComponents() {
    hex::ComponentRegistry::Register<TolvGames::AdManager>();
    hex::ComponentRegistry::Register<TolvGames::AdWindow>();
}

}  // namespace hexgame
