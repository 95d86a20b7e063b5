#pragma once
// Music and vibration switches of the meta features. The game has no settings window; Init only
// has to be callable in the start-up order.
#include "game/Framework/Singleton.h"

namespace hexgame {

class SettingsMgr : public Singleton<SettingsMgr> {
  public:
    void Init() {}
    void Clear() {}
};

}  // namespace hexgame
