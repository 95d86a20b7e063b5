#pragma once
// Spawn proxy of a single object: the placed object stands as it is.
#include "game/World/RandomItemCreateProxy.h"

namespace hexgame {

class SingleCreatProxy final : public RandomItemCreateProxy {
    HEX_COMPONENT(SingleCreatProxy)

  public:
    SingleCreatProxy() = default;
    SingleCreatProxy(const SingleCreatProxy&) = default;

    std::vector<hex::GameObject*> Dispersed() override;
};

}  // namespace hexgame
