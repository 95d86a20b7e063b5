#pragma once
// Circling play for measuring the enemies' aim: the finger held down and turned round and round
// (one turn in 8 s), so the snake circles while archers and laser shooters come, stand and
// shoot. The snake is kept whole (hit points of head and segments refilled) and the level's
// flow held (energy and kills taken back), so no card choice, won level or defeat interrupts,
// and every minute of play measures the same situation.
namespace hexapp {

class GameHost;

class CirclingPlay {
  public:
    static constexpr float kTurnSeconds = 8.0f;
    static constexpr float kStickRadius = 250.0f;  // screen pixels from where the finger went down

    // Past the first start's opening, the finger down.
    static bool Start(GameHost& game, float dt);
    // One frame of dt seconds.
    void Frame(GameHost& game, float dt);

  private:
    float elapsed_ = 0.0f;
};

}  // namespace hexapp
