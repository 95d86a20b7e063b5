/*
 * Adds CardWindow, StoreVictoryWindow and FxCoinProxy to the engine's component registry; a
 * further card component for templates needs its own call here.
 */
#include "game/Cards/CardComponents.h"

#include "engine/resource/ComponentRegistry.h"
#include "game/Cards/CardWindow.h"
#include "game/Cards/FxCoinProxy.h"
#include "game/Cards/StoreVictoryWindow.h"

namespace hexgame {

void RegisterCardComponents() {
    hex::ComponentRegistry::Register<CardWindow>();
    hex::ComponentRegistry::Register<StoreVictoryWindow>();
    hex::ComponentRegistry::Register<FxCoinProxy>();
}

}  // namespace hexgame
