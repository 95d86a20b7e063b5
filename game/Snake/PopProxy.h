#pragma once
// A short pop on a 3D label: its scale swells to a peak and back along half a sine, its colour
// goes from a flash back to its rest colour, and it may rise and fade out as it goes. The merge
// pop puts one on the merged segment's level number (swell and flash in the level's colour) and
// one on the "LV N" label above it (rise and fade). Counts game time: it stands still while the
// battle is paused, as the merge does.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace hexgame {

class PopProxy final : public hex::Component {
    HEX_COMPONENT(PopProxy)

  public:
    struct Style {
        float seconds = 0.45f;
        float peakScale = 2.0f;
        float rise = 0.0f;  // world units up over the pop
        bool fadeOut = false;
        hex::Color flash = hex::Color::white;
        hex::Color rest = hex::Color::white;
    };

    PopProxy() = default;
    PopProxy(const PopProxy&) = default;

    // Starts (or restarts) the pop from the object's present local scale and position; a
    // restarted pop keeps the rest pose of the first.
    void Play(const Style& style);
    bool playing() const { return playing_; }

    void Update() override;

  private:
    void Pose(float k);

    Style style_;
    glm::vec3 restScale_{1.0f};
    glm::vec3 restPosition_{0.0f};
    float time_ = 0.0f;
    bool playing_ = false;
};

}  // namespace hexgame
