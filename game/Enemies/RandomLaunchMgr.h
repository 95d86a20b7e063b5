#pragma once
// The missile strikes: every LaunchCycle seconds of battle a copy of a template strike is aimed
// a little ahead of the snake head and falls there. The interval shrinks as the level rises;
// the fall takes half of it, so at one level at most one strike is in flight.
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Enemies/LaunchCore.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class RandomLaunchMgr : public Singleton<RandomLaunchMgr> {
  public:
    static constexpr float BaseLaunchCycle = 4.0f;
    // The aim lies this far ahead of the goal, and at most kAimSpread off that point.
    static constexpr float kAimAhead = 5.0f;
    static constexpr float kAimSpread = 3.0f;

    // Builds the magazine: one missile.
    RandomLaunchMgr();
    RandomLaunchMgr(RandomLaunchMgr&&) = default;
    RandomLaunchMgr& operator=(RandomLaunchMgr&&) = default;

    // Time since the last launch.
    float LaunchTimer = 0.0f;
    // Strikes in flight, in launch order.
    std::vector<std::unique_ptr<LaunchCore>> Launchings;
    // Template strikes; never change.
    std::vector<std::unique_ptr<LaunchCore>> Magazines;
    // What the strikes aim at: the snake head.
    hex::Ref<hex::Transform> LaunchGoal;

    // (10 / (L + 10)) x BaseLaunchCycle, L the level index.
    static float LaunchCycle();

    // Called after the battle manager has built the snake.
    void Init();
    // The battle's frame tick, after the enemies': strikes in flight, then the launch timer.
    void OnUpdate();

    void LaunchUpdate();
    void PreLaunchUpdate();
    // The aim for a goal at position p facing forward: two draws, disc point then radius.
    static glm::vec3 AimPoint(const glm::vec3& p, const glm::vec3& forward);
    // A copy of a random template, in flight towards aim.
    void RandomLaunch(const glm::vec3& aim);
};

}  // namespace hexgame
