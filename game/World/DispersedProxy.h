#pragma once
// Spawn proxy of a group (and the root of a scene's start layout): its children become siblings
// of it, keeping their world placement, in child order, and the object itself is destroyed (at
// the end of the frame).
#include "game/World/RandomItemCreateProxy.h"

namespace hexgame {

class DispersedProxy final : public RandomItemCreateProxy {
    HEX_COMPONENT(DispersedProxy)

  public:
    DispersedProxy() = default;
    DispersedProxy(const DispersedProxy&) = default;

    std::vector<hex::GameObject*> Dispersed() override;
};

}  // namespace hexgame
