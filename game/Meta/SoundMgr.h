#pragma once
// The sound player, a component singleton on the entry object. The game plays no sound yet;
// start-up only needs the component to be attachable.
#include "game/Framework/SingletonMonoBehavior.h"

namespace hexgame {

class SoundMgr final : public SingletonMonoBehavior<SoundMgr> {
    HEX_COMPONENT(SoundMgr)
};

}  // namespace hexgame
