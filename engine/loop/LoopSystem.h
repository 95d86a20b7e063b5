#pragma once
// An engine service that takes part in the frame (input, physics, tweens, rendering). The loop
// calls each registered system at its phase, in registration order.
namespace hex {

class LoopSystem {
  public:
    virtual ~LoopSystem() = default;
    // Phase 1: deliver the frame's pointer events.
    virtual void DispatchInput() {}
    // Phase 2, after FixedUpdate in each fixed step: simulate, then deliver contact events.
    virtual void PhysicsStep(float) {}
    // Phase 5: advance tweens.
    virtual void AdvanceTweens() {}
    // Phase 8: draw the frame.
    virtual void Render() {}
};

}  // namespace hex
