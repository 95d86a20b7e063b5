/*
 * Fans one start-up call out to a registration function per subsystem, run in the order written. A
 * component type added to an existing subsystem belongs in that subsystem's own function; a new
 * subsystem needs its call added here.
 */
#include "game/GameComponents.h"

#include "game/Cards/CardComponents.h"
#include "game/Enemies/EnemyComponents.h"
#include "game/Enemies/ProjectileComponents.h"
#include "game/Framework/FrameworkComponents.h"
#include "game/Meta/MetaComponents.h"
#include "game/Services/ServiceComponents.h"
#include "game/Snake/SnakeComponents.h"
#include "game/UI/UIComponents.h"
#include "game/World/SceneComponents.h"
#include "game/World/WorldComponents.h"

namespace hexgame {

void RegisterGameComponents() {
    RegisterFrameworkComponents();
    RegisterMetaComponents();
    RegisterSnakeComponents();
    RegisterWorldComponents();
    RegisterSceneComponents();
    RegisterEnemyComponents();
    RegisterProjectileComponents();
    RegisterCardComponents();
    RegisterServiceComponents();
    RegisterUIComponents();
}

}  // namespace hexgame
