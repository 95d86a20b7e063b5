#pragma once
// Holds the battle still while a full-screen advertisement covers it. A phone suspends the game
// under such an advertisement; here the advertisement only draws over the scene, so without this
// the snake would drive on and enemies and strikes keep coming behind it.
//
// Hold (the advertisement appears): a running battle is paused; the time scale goes to 0 either
// way, so nothing moves. Release (it has gone): a battle that was running runs again only if the
// finger that steered it is still down; otherwise it stays paused and the run is stored, as a
// lifted finger leaves it. A battle that was not running keeps its state and gets its time scale
// back.
#include "game/Framework/Singleton.h"

namespace hexgame {

class AdBattlePause final : public Singleton<AdBattlePause> {
  public:
    void Hold();
    void Release();
    bool holding() const { return holding_; }

  private:
    bool holding_ = false;
    bool wasRunning_ = false;
    float heldTimeScale_ = 0.0f;
};

}  // namespace hexgame
