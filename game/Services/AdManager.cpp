#include "game/Services/AdManager.h"

namespace hexgame::TolvGames {

void AdManager::ShowInterstitialAD() {
    // filled in with the ad bridge
}

}  // namespace hexgame::TolvGames
