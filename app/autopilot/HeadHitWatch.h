#pragma once
// What hit the snake head: an arrow, a laser bolt, a bomb, or something else (a scripted hit).
// The hit message names only the part hit and the damage, so the watch tells the sender apart by
// the projectiles' own state at the moment the message arrives:
// - a shot reports at most one hit in its life, during the enemies' frame tick, in list order,
//   with its contact still recorded; so the reporter is the first shot in the list, flying when
//   the frame began and not yet credited with a hit this frame, whose contact is the part hit
//   (an arrow stops before it reports, a laser bolt after; an arrow stuck earlier was not flying);
// - a bomb leaves the list of falling strikes just before it hits, so a strike that was falling
//   when the frame began and is gone now is the sender.
//
// The watch keeps the cause of the hit that took the head's last hit point: it listens behind
// the snake's own damage handler (it registers only once the snake exists), so it reads the hit
// points after the damage, and later hits in that frame do not replace the lethal one.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/Framework/Messages.h"

namespace hex {
class Transform;
}  // namespace hex

namespace hexgame {
class BaseBullet;
class LaunchCore;
}  // namespace hexgame

namespace hexapp {

class HeadHitWatch {
  public:
    enum class Cause { Unknown, Arrow, Laser, Bomb };
    // "unknown", "arrow", "laser", "bomb".
    static std::string_view Name(Cause cause);

    HeadHitWatch() = default;
    ~HeadHitWatch();
    HeadHitWatch(const HeadHitWatch&) = delete;
    HeadHitWatch& operator=(const HeadHitWatch&) = delete;

    // Before every frame: starts listening once the snake exists, and notes the shots in flight
    // and the strikes falling.
    void BeforeFrame();

    // The cause of the lethal hit while the head has no hit points left, else of the latest hit;
    // Unknown before the first.
    Cause lastCause() const { return last_; }
    std::int64_t headHits() const { return headHits_; }

  private:
    void OnBeAttack(const hexgame::msg::BeAttack& attack);
    Cause Identify(const hex::Transform* hit);
    bool ClaimShot(const hex::Transform* hit, Cause& cause);
    bool StrikeLanded() const;

    std::vector<const hexgame::BaseBullet*> flying_;
    std::vector<const hexgame::BaseBullet*> credited_;
    std::vector<const hexgame::LaunchCore*> falling_;
    Cause last_ = Cause::Unknown;
    bool lethalKept_ = false;
    bool listening_ = false;
    std::int64_t headHits_ = 0;
};

}  // namespace hexapp
