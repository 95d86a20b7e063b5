#include "game/GameComponents.h"

#include "game/Framework/FrameworkComponents.h"
#include "game/Meta/MetaComponents.h"

namespace hexgame {

void RegisterGameComponents() {
    RegisterFrameworkComponents();
    RegisterMetaComponents();
}

}  // namespace hexgame
