#pragma once
// One running game: the scene with its frame loop, routines, pointer events, physics and tweens,
// started from the first scene layout over a bound store. The executable runs one; scenario
// tests run one per test and press its buttons through the same pointer events a finger uses.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/RoutineHost.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiEventSystem.h"

namespace hexapp {

class GameHost {
  public:
    // The layout whose children are the first scene's roots (the entry object among them).
    static constexpr const char* kFirstScene = "Scene/Main";
    // Which layers make trigger pairs with which.
    static constexpr const char* kTriggerLayers = "Physics/TriggerLayers";

    GameHost();
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    enum class PointerKind { Down, Move, Up };
    // What a pointer listener hears: the event, the frame it is queued in (delivered at that
    // frame's start) and its position in screen pixels, origin bottom-left.
    using PointerListener =
        std::function<void(long frame, PointerKind kind, int pointerId, glm::vec2 position)>;

    // Loads the first scene; false with a one-line reason when its layout is missing.
    bool Start(std::string& error);
    // One frame of dt seconds; frame() counts them from 0.
    void Frame(float dt);
    long frame() const { return frame_; }
    // The battle stands paused (the start screen, a lifted finger, a card offer, a result): the
    // screen changes only when the player acts, so a window may draw it at a low rate.
    static bool BattlePaused();
    // The battle is being played (the snake moves): the screen must stay on.
    static bool BattleRuns();

    // Every pointer event of the game comes in here (platform, script, autopilot, replay), so a
    // recording hears all of them. Screen pixels, origin bottom-left.
    void Pointer(PointerKind kind, int pointerId, glm::vec2 position);
    void SetPointerListener(PointerListener listener) { pointerListener_ = std::move(listener); }
    // Runs at the end of every frame (the sound is fed there).
    void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

    hex::Scene& scene() { return scene_; }
    hex::FrameLoop& loop() { return loop_; }
    hex::UiEventSystem& pointerEvents() { return pointerEvents_; }

  private:
    hex::Scene scene_;
    hex::RoutineHost routines_;
    hex::FrameLoop loop_{scene_, routines_};
    hex::UiEventSystem pointerEvents_;
    hex::PhysicsWorld physics_;
    hex::Tweener tweener_{loop_};
    long frame_ = 0;
    PointerListener pointerListener_;
    std::function<void()> afterFrame_;
};

}  // namespace hexapp
