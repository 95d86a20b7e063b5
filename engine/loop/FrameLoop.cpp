/*
 * Turns the real length of a frame into clock updates, a run of fixed steps and one pass of the
 * variable-rate phases. Frame moves the clocks in the shared TimeState first, so the phases it
 * then calls see the new time. FixedSteps spends the scaled time owed in whole steps and carries
 * the remainder over to the next frame.
 */
#include "engine/loop/FrameLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/loop/LoopSystem.h"
#include "engine/loop/Time.h"
#include "engine/routine/RoutineHost.h"

namespace hex {
namespace {
// Absorbs the rounding of summed frame times so 50 frames of 0.02 s give 50 steps.
constexpr double kStepTolerance = 1e-7;
}  // namespace

FrameLoop::FrameLoop(Scene& scene, RoutineHost& routines) : scene_(scene), routines_(routines) {
    Time::Reset();
}

void FrameLoop::AddSystem(LoopSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void FrameLoop::RemoveSystem(LoopSystem& system) {
    std::erase(systems_, &system);
}

void FrameLoop::RunFrames(int count, float unscaledSeconds) {
    for (int i = 0; i < count; ++i)
        Frame(unscaledSeconds);
}

void FrameLoop::Frame(float unscaledSeconds) {
    TimeState& t = Time::state_;
    // A NaN, infinite or negative length becomes 0: the frame still counts and runs its phases.
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
    ++t.frameCount;
    t.unscaledDeltaTime = unscaledSeconds;
    t.unscaledTime += unscaledSeconds;
    t.frameDeltaTime = std::min(unscaledSeconds, t.maximumDeltaTime) * t.timeScale;
    t.time += t.frameDeltaTime;
    t.deltaTime = t.frameDeltaTime;

    for (LoopSystem* s : systems_)
        s->DispatchInput();
    FixedSteps();
    // FixedSteps left the step length in deltaTime.
    t.deltaTime = t.frameDeltaTime;
    scene_.RunPendingStarts();
    scene_.RunUpdate();
    routines_.Tick();
    for (LoopSystem* s : systems_)
        s->AdvanceTweens();
    scene_.RunLateUpdate();
    scene_.FlushDestroyed();
    for (LoopSystem* s : systems_)
        s->Render();
}

void FrameLoop::FixedSteps() {
    TimeState& t = Time::state_;
    t.fixedOwed += t.frameDeltaTime;
    const double step = t.fixedDeltaTime;
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    // With 0.05 s owed and steps of 0.02 s this runs twice and leaves 0.01 s, so stepAlpha becomes
    // 0.5.
    while (t.fixedOwed + kStepTolerance >= step) {
        t.fixedOwed -= step;
        t.fixedTime += step;
        Transform::BeginFixedStep();
        scene_.RunPendingStarts();
        scene_.RunFixedUpdate();
        for (LoopSystem* s : systems_)
            s->PhysicsStep(t.fixedDeltaTime);
        Transform::EndFixedStep();
    }
    // The tolerance can let a step run slightly early, leaving a tiny negative debt that would
    // make stepAlpha negative.
    t.fixedOwed = std::max(0.0, t.fixedOwed);
    t.inFixedStep = false;
    t.stepAlpha = step > 0.0 ? static_cast<float>(std::min(t.fixedOwed / step, 1.0)) : 0.0f;
}

}  // namespace hex
