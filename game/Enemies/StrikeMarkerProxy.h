#pragma once
// The strike marker's countdown: a red disc (the `fill` child) grows from the centre to the rim
// while the bomb falls, so the player sees how long is left. Its clip lasts `clipLength` seconds
// at speed 1 and plays at the speed of the marker's Animator, which the strike sets to clip length
// over fall time: the disc then reaches the rim exactly at impact. The strike advances it with its
// own frame time, so the two stand still together whenever the battle does.
//
// Template fields: fill (child path), clipLength (4 s).
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace hexgame {

class StrikeMarkerProxy final : public hex::Component {
    HEX_COMPONENT(StrikeMarkerProxy)

  public:
    StrikeMarkerProxy() = default;
    // A copy takes the settings; it starts its own clip.
    StrikeMarkerProxy(const StrikeMarkerProxy& other)
        : hex::Component(other), fill(other.fill), clipLength(other.clipLength) {}

    hex::Ref<hex::Transform> fill;
    float clipLength = 4.0f;

    // Back to the start of the clip: no disc.
    void Restart();
    // Plays dt seconds at the Animator's speed (1 without an Animator).
    void Advance(float dt);
    // 0 at launch, 1 at impact.
    float progress() const { return progress_; }

    void Fields(hex::FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;
    void Awake() override;

  private:
    void ShowProgress();

    float progress_ = 0.0f;
    glm::vec3 fullScale_{1.0f};
};

}  // namespace hexgame
