/*
 * Launches strikes on a timer and carries them to their landing. Each tick first advances the
 * strikes in flight, then may clone a template from Magazines and aim it near LaunchGoal, so a new
 * strike takes its first step on the next tick.
 */
#include "game/Enemies/RandomLaunchMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Time.h"
#include "game/Battle/BattleMgr.h"
#include "game/Enemies/Missile.h"
#include "game/Snake/PlayerMgr.h"

namespace hexgame {

RandomLaunchMgr::RandomLaunchMgr() {
    Magazines.push_back(std::make_unique<Missile>());
}

float RandomLaunchMgr::LaunchCycle() {
    const float level = static_cast<float>(BattleMgr::Instance().GameLVIndex);
    // Level 0 gives 4 s, level 10 gives 2 s.
    return (10.0f / (level + 10.0f)) * BaseLaunchCycle;
}

void RandomLaunchMgr::Init() {
    LaunchGoal = PlayerMgr::Instance().SnakeHead();
}

void RandomLaunchMgr::OnUpdate() {
    LaunchUpdate();
    PreLaunchUpdate();
}

void RandomLaunchMgr::LaunchUpdate() {
    for (std::size_t i = 0; i < Launchings.size(); ++i) {
        if (!Launchings[i]->LaunchUpdate()) continue;
        // Taken out of the list first: the strike's handlers run inside LaunchStrike.
        std::unique_ptr<LaunchCore> strike = std::move(Launchings[i]);
        Launchings.erase(Launchings.begin() + static_cast<std::ptrdiff_t>(i));
        // At index 0 this wraps around, and the loop's ++i brings it back to 0, so the strike that
        // moved into the gap is not skipped.
        --i;
        strike->LaunchStrike();
    }
}

void RandomLaunchMgr::PreLaunchUpdate() {
    LaunchTimer += hex::Time::deltaTime();
    if (LaunchTimer <= LaunchCycle()) return;
    // Reset before the goal check, so a missing goal logs one error per cycle, not one per frame.
    LaunchTimer = 0.0f;
    if (!LaunchGoal) {
        hex::Log::Error("没有设置发射目标");
        return;
    }
    RandomLaunch(AimPoint(LaunchGoal->position(), LaunchGoal->forward()));
}

glm::vec3 RandomLaunchMgr::AimPoint(const glm::vec3& p, const glm::vec3& forward) {
    const glm::vec2 u = hex::Random::InsideUnitCircle();
    const float r = hex::Random::Range(0.0f, kAimSpread);
    // With u = (0.6, 0.8) and r = 2 the aim shifts by (1.2, 0, 1.6), 2 units sideways.
    return p + forward * kAimAhead + glm::vec3(u.x * r, 0.0f, u.y * r);
}

void RandomLaunchMgr::RandomLaunch(const glm::vec3& aim) {
    if (Magazines.empty()) return;
    const int index = hex::Random::Range(0, static_cast<int>(Magazines.size()));
    Launchings.push_back(Magazines[static_cast<std::size_t>(index)]->Clone());
    Launchings.back()->LaunchInit(aim);
}

}  // namespace hexgame
