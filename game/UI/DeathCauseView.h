#pragma once
// What ended the run, on the defeat window: the kind of the lethal shot in words, and where it
// came from, seen from the snake: a small radar with the head in the middle, facing up, the
// shot's icon on the side it came from and an arrow from there to the head (a missile's icon over
// the head, without the arrow), and the same in words ("FROM BEHIND"). Controls under
// "Root/Cause": "Text", "From", "Radar", "Radar/Source", "Radar/Pointer".
#include <string_view>

#include "game/Battle/RunRecord.h"

namespace hex {
class Image;
class RectTransform;
class Text;
}  // namespace hex

namespace hexgame {

class BaseWindow;

class DeathCauseView {
  public:
    // Radius of the radar's ring, in its own units.
    static constexpr float kRadarRadius = 70.0f;

    void Bind(BaseWindow& window);
    void Show(const RunRecord::LastHit& hit) const;

    // The shot's words ("AN ARCHER'S ARROW") and its icon's sprite name.
    static std::string_view Words(HitCause cause);
    static std::string_view IconName(HitCause cause);
    // Where the shot came from, clockwise from the head's heading, degrees in (-180, 180].
    static float RelativeBearing(const RunRecord::LastHit& hit);
    // "FROM AHEAD", "FROM THE RIGHT", "FROM BEHIND", "FROM THE LEFT"; a missile comes from above.
    static std::string_view FromWords(HitCause cause, float bearing);

  private:
    hex::Text* text_ = nullptr;
    hex::Text* from_ = nullptr;
    hex::RectTransform* radar_ = nullptr;
    hex::Image* source_ = nullptr;
    hex::Image* pointer_ = nullptr;
};

}  // namespace hexgame
