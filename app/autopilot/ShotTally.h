#pragma once
// Counts the enemies' shots and what they hit: per projectile kind (arrow, laser bolt), the shots
// fired, the hits on the head, on the body, and on the body's lowest segments (levels 1 and 2,
// the smallest ones). Observe after every frame; a shot is counted when it appears in the
// enemies' list and judged once, when it stops (stuck in the snake or the ground, or a bolt
// that hit); a shot that flies out of its life is a miss.
#include <map>

namespace hexgame {
class BaseBullet;
}  // namespace hexgame

namespace hexapp {

class ShotTally {
  public:
    struct Tally {
        long shots = 0;
        long head = 0;
        long body = 0;
        long smallBody = 0;  // of body: segments of level 1 and 2
        // Share of the shots that hit the head or the body, 0 without shots.
        double HitShare() const;
    };

    void Observe();
    const Tally& arrows() const { return arrows_; }
    const Tally& lasers() const { return lasers_; }

  private:
    struct Followed {
        bool laser = false;
        bool judged = false;
        float lastTime = 0.0f;
    };

    Tally& Of(bool laser) { return laser ? lasers_ : arrows_; }
    static void Judge(const hexgame::BaseBullet& shot, Tally& tally);

    std::map<const hexgame::BaseBullet*, Followed> followed_;
    std::map<const hexgame::BaseBullet*, Followed> seen_;
    Tally arrows_;
    Tally lasers_;
};

}  // namespace hexapp
