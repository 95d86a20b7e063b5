#include "game/Services/SDKBundle.h"

namespace hexgame {

void SDKBundle::GameSuccess(std::string_view /*level*/, std::int32_t /*score*/) {
    // filled in with the ad bridge
}

void SDKBundle::GameFailed(std::string_view /*level*/, std::int32_t /*score*/) {
    // filled in with the ad bridge
}

}  // namespace hexgame
