#pragma once
// Moves its own object out of scenery (colliders on layer "Object") that stays inside its
// trigger: each physics step by the horizontal offset from the scenery times the step time, at
// least one unit per second when the two nearly coincide.
#include <string_view>

#include "engine/core/Component.h"

namespace hexgame {

class SimulateBeExclusion final : public hex::Component {
    HEX_COMPONENT(SimulateBeExclusion)

  public:
    static constexpr std::string_view kObjectLayer = "Object";

    SimulateBeExclusion() = default;
    SimulateBeExclusion(const SimulateBeExclusion&) = default;

    void OnTriggerStay(hex::Collider& other) override;
};

}  // namespace hexgame
