/*
 * Answers Dispersed with its own object alone, creating nothing new.
 */
#include "game/World/SingleCreatProxy.h"

namespace hexgame {

std::vector<hex::GameObject*> SingleCreatProxy::Dispersed() {
    return {&gameObject()};
}

}  // namespace hexgame
