// The cause of a death told apart by what reported the lethal hit: real projectiles fired at the
// head of a running battle, and a hit sent by hand.
#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>
#include <memory>
#include <ostream>

#include "AutopilotFixture.h"
#include "app/autopilot/HeadHitWatch.h"
#include "game/Enemies/Bullet.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/Laser.h"
#include "game/Enemies/Missile.h"
#include "game/Enemies/RandomLaunchMgr.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/Send.h"
#include "game/Snake/PlayerMgr.h"

namespace hexapp::autopilottest {
namespace {

using Cause = HeadHitWatch::Cause;
using hexgame::PlayerMgr;

hex::Transform& Head() {
    return *PlayerMgr::Instance().SnakeHead();
}

// A shot of the kind fired from 3 units beside the head at where the head will be when it
// arrives, as an enemy standing there would fire it.
template <class Shot>
void FireAtTheHead(std::string_view templateName) {
    hex::GameObject* shot = hexgame::ObjectPool::Instance().Get(templateName);
    ASSERT_NE(shot, nullptr);
    const glm::vec3 head = Head().position();
    const glm::vec3 from = head + Head().right() * 3.0f + glm::vec3(0.0f, 0.5f, 0.0f);
    glm::vec3 aim = head;
    for (int i = 0; i < 3; ++i) {
        const float flight = glm::length(aim - from) / static_cast<float>(Shot::H_Speed);
        aim = head + Head().forward() * (PlayerMgr::Instance().Speed() * flight);
    }
    shot->transform().SetPosition(from);
    hexgame::EnemyMgr::Instance().bullets.push_back(std::make_unique<Shot>(shot, aim));
}

// A strike aimed where the head, going straight on, will be when it lands.
void BombTheHeadsCourse() {
    const float speed = PlayerMgr::Instance().Speed();
    hexgame::RandomLaunchMgr::Instance().RandomLaunch(
        Head().position() + Head().forward() * speed * hexgame::Missile::reactionTime());
}

void HitByHand() {
    hexgame::Send::Post(hexgame::msg::BeAttack{&Head(), 1});
}

struct LethalHit {
    const char* name;
    std::function<void()> fire;
    Cause expected;
};

void PrintTo(const LethalHit& hit, std::ostream* out) {
    *out << hit.name;
}

class AutopilotHeadHitTest : public AutopilotFixture, public ::testing::WithParamInterface<LethalHit> {
  protected:
    // The battle runs with the finger held still (the snake goes straight on), one hit point
    // left, no strike due and no enemy around to interfere.
    void HoldOnWithOneHitPoint() {
        Down({540.0f, 900.0f});
        Step(2);
        ASSERT_EQ(hexgame::BattleMgr::Instance().State(), hexgame::BattleState::Game);
        hexgame::RandomLaunchMgr::Instance().LaunchTimer = 0.0f;
        hexgame::EnemyMgr::Instance().Refresh();
        PlayerMgr::Instance().HP = 1;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            watch.BeforeFrame();
            game->Frame(kFrame);
        }
    }
    bool StepUntilDead(int maxFrames) {
        for (int i = 0; i < maxFrames && !Dead(); ++i)
            Step();
        return Dead();
    }
    static bool Dead() { return hexgame::BattleMgr::Instance().State() == hexgame::BattleState::GameOver; }

    HeadHitWatch watch;
};

TEST_P(AutopilotHeadHitTest, NamesWhatTookTheHeadsLastHitPoint) {
    HoldOnWithOneHitPoint();
    EXPECT_EQ(watch.lastCause(), Cause::Unknown);
    GetParam().fire();
    ASSERT_TRUE(StepUntilDead(240)) << "the hit did not come";
    EXPECT_EQ(HeadHitWatch::Name(watch.lastCause()), HeadHitWatch::Name(GetParam().expected));
    EXPECT_EQ(errors, 0) << Errors();
}

INSTANTIATE_TEST_SUITE_P(
    Causes, AutopilotHeadHitTest,
    ::testing::Values(LethalHit{"Arrow", [] { FireAtTheHead<hexgame::Bullet>("Arrow"); }, Cause::Arrow},
                      LethalHit{"Laser", [] { FireAtTheHead<hexgame::Laser>("Laser_Red_Medium_Projectile"); },
                                Cause::Laser},
                      LethalHit{"Bomb", BombTheHeadsCourse, Cause::Bomb},
                      LethalHit{"ByHand", HitByHand, Cause::Unknown}),
    [](const auto& info) { return std::string(info.param.name); });

class AutopilotHeadHitAfterDeathTest : public AutopilotHeadHitTest {};

TEST_F(AutopilotHeadHitAfterDeathTest, HitsAfterTheLethalOneDoNotReplaceItsCause) {
    HoldOnWithOneHitPoint();
    FireAtTheHead<hexgame::Laser>("Laser_Red_Medium_Projectile");
    ASSERT_TRUE(StepUntilDead(60));
    HitByHand();
    Step();
    EXPECT_EQ(watch.lastCause(), Cause::Laser);
    EXPECT_EQ(watch.headHits(), 2);
}

}  // namespace
}  // namespace hexapp::autopilottest
