#pragma once
// Pushes whatever stays inside its trigger away, horizontally, harder the farther off centre it
// already is: each physics step the other object moves by its x-z offset from this one times
// the step time.
#include "engine/core/Component.h"

namespace hexgame {

class SimulateExclusion final : public hex::Component {
    HEX_COMPONENT(SimulateExclusion)

  public:
    SimulateExclusion() = default;
    SimulateExclusion(const SimulateExclusion&) = default;

    void OnTriggerStay(hex::Collider& other) override;
};

}  // namespace hexgame
