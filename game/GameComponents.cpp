#include "game/GameComponents.h"

#include "game/Framework/FrameworkComponents.h"
#include "game/Meta/MetaComponents.h"
#include "game/Snake/SnakeComponents.h"

namespace hexgame {

void RegisterGameComponents() {
    RegisterFrameworkComponents();
    RegisterMetaComponents();
    RegisterSnakeComponents();
}

}  // namespace hexgame
