/*
 * Enters the world's component types in the engine's ComponentRegistry, one template call per
 * type, which is why the header of each type is included here.
 */
#include "game/World/WorldComponents.h"

#include "engine/resource/ComponentRegistry.h"
#include "game/World/BrokenProxy.h"
#include "game/World/DestorySelfProxy.h"
#include "game/World/DispersedProxy.h"
#include "game/World/FxProxy.h"
#include "game/World/GoldObjProxy.h"
#include "game/World/ItemProxy.h"
#include "game/World/MulGrassCreatProxy.h"
#include "game/World/SimulateBeExclusion.h"
#include "game/World/SimulateExclusion.h"
#include "game/World/SingleCreatProxy.h"
#include "game/World/StripeRandomProxy.h"
#include "game/World/SwellThenRestore.h"

namespace hexgame {

// A new world component needs both its include above and a line of its own here. The function
// keeps no state, so what a repeated call does rests with Register.
void RegisterWorldComponents() {
    hex::ComponentRegistry::Register<SingleCreatProxy>();
    hex::ComponentRegistry::Register<MulGrassCreatProxy>();
    hex::ComponentRegistry::Register<DispersedProxy>();
    hex::ComponentRegistry::Register<StripeRandomProxy>();
    hex::ComponentRegistry::Register<GoldObjProxy>();
    hex::ComponentRegistry::Register<BrokenProxy>();
    hex::ComponentRegistry::Register<DestorySelfProxy>();
    hex::ComponentRegistry::Register<SimulateExclusion>();
    hex::ComponentRegistry::Register<SimulateBeExclusion>();
    hex::ComponentRegistry::Register<SwellThenRestore>();
    hex::ComponentRegistry::Register<FxProxy>();
    hex::ComponentRegistry::Register<ItemProxy>();
}

}  // namespace hexgame
