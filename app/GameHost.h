#pragma once
// One running game: the scene with its frame loop, routines, pointer events, physics and tweens,
// started from the first scene layout over a bound store. The executable runs one; scenario
// tests run one per test and press its buttons through the same pointer events a finger uses.
#include <string>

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

    GameHost();
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Loads the first scene; false with a one-line reason when its layout is missing.
    bool Start(std::string& error);
    void Frame(float dt) { loop_.Frame(dt); }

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
};

}  // namespace hexapp
