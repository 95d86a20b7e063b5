#pragma once
// One frame of the world, phases in this order:
//   1 pointer events   2 fixed steps (FixedUpdate, physics, contact events) while time is owed
//   3 Update           4 routines      5 tweens      6 LateUpdate
//   7 deferred destroys                8 render
// The time scale is applied once, when the frame's time is taken.
#include <vector>

namespace hex {

class LoopSystem;
class RoutineHost;
class Scene;

class FrameLoop {
  public:
    FrameLoop(Scene& scene, RoutineHost& routines);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    void AddSystem(LoopSystem& system);
    void RemoveSystem(LoopSystem& system);

    // Runs one frame that lasted the given real seconds.
    void Frame(float unscaledSeconds);
    void RunFrames(int count, float unscaledSeconds);

    Scene& scene() { return scene_; }
    RoutineHost& routines() { return routines_; }

  private:
    void FixedSteps();

    Scene& scene_;
    RoutineHost& routines_;
    std::vector<LoopSystem*> systems_;
};

}  // namespace hex
