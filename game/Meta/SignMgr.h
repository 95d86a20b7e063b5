#pragma once
// Daily sign-in of the meta features. The game offers no sign-in window; Init only has to be
// callable in the start-up order.
#include "game/Framework/Singleton.h"

namespace hexgame {

class SignMgr : public Singleton<SignMgr> {
  public:
    void Init() {}
    void Clear() {}
};

}  // namespace hexgame
