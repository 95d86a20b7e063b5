#pragma once
// The one entry point for advertisements: rewarded ones the player asks for, interstitials the
// game requests at natural breaks (shown only once their interval has passed). The interval
// timer, the counts and the advertising SDK join with the ad bridge.
#include "game/Framework/Singleton.h"

namespace hexgame::TolvGames {

class AdManager : public Singleton<AdManager> {
  public:
    AdManager() = default;

    // Shows an interstitial if its interval has passed; otherwise the request is skipped.
    void ShowInterstitialAD();
};

}  // namespace hexgame::TolvGames
