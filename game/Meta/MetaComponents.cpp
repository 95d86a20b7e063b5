#include "game/Meta/MetaComponents.h"

#include "engine/resource/ComponentRegistry.h"
#include "game/Meta/SoundMgr.h"

namespace hexgame {

void RegisterMetaComponents() {
    hex::ComponentRegistry::Register<SoundMgr>();
}

}  // namespace hexgame
