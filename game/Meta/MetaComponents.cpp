/*
 * Enters SoundMgr and LoadingWindow in the component registry; a further meta component needs its
 * own Register line here.
 */
#include "game/Meta/MetaComponents.h"

#include "engine/resource/ComponentRegistry.h"
#include "game/Meta/LoadingWindow.h"
#include "game/Meta/SoundMgr.h"

namespace hexgame {

void RegisterMetaComponents() {
    hex::ComponentRegistry::Register<SoundMgr>();
    hex::ComponentRegistry::Register<LoadingWindow>();
}

}  // namespace hexgame
