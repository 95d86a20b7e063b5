/*
 * Moves small spheres into a trigger sphere through real physics steps and counts the "Eat"
 * triggers that reach the head animator. The base fixture resets the singletons, then this one
 * adds the physics system, the sensor and an animator that it hands to the snake manager. Visitors
 * start outside the sensor, so moving one in is a genuine entry. The counter keeps running through
 * a test, so expectations are running totals.
 */
#include "game/Snake/SnakeMouthOpenProxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SnakeFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/visual/Animator.h"

namespace hexgame::snaketest {
namespace {

// A mouth sensor at the origin and a head animator of its own; visitors are small spheres that
// wait far away and step into the sensor.
class SnakeMouthOpenProxyTest : public SnakeFixture {
  protected:
    void SetUp() override {
        SnakeFixture::SetUp();
        loop.AddSystem(physics);
        hex::GameObject* mouth = hex::GameObject::Create("Mouth");
        auto* volume = mouth->AddComponent<hex::SphereCollider>();
        volume->SetRadius(1.0f);
        volume->SetIsTrigger(true);
        sensor = mouth->AddComponent<SnakeMouthOpenProxy>();
        animator = hex::GameObject::Create("snake head")->AddComponent<hex::Animator>();
        snake().SnakeHeadAnimator = animator;
    }
    void TearDown() override {
        // The physics world is a member of this class and is destroyed before the base fixture's
        // members, so it leaves the loop first.
        loop.RemoveSystem(physics);
        SnakeFixture::TearDown();
    }

    hex::GameObject& Visitor(const std::string& layer) {
        hex::GameObject* visitor = hex::GameObject::Create("Visitor on " + layer);
        visitor->SetLayer(layer);
        visitor->AddComponent<hex::SphereCollider>()->SetRadius(0.2f);
        visitor->transform().SetPosition({50, 0, 0});
        RunFrames(1);
        return *visitor;
    }
    void StepIn(hex::GameObject& visitor) {
        // At 0.5 from the centre with radius 0.2, the visitor reaches out to 0.7 and lies wholly
        // inside the sensor's radius of 1.
        visitor.transform().SetPosition({0, 0, 0.5f});
        RunFrames(2);
    }
    int Openings() const { return animator->TriggerCount("Eat"); }

    hex::PhysicsWorld physics;
    SnakeMouthOpenProxy* sensor = nullptr;
    hex::Animator* animator = nullptr;
};

TEST_F(SnakeMouthOpenProxyTest, OnlyAnEnemyStepIntoTheSensorOpensTheMouth) {
    struct Case {
        const char* layer;
        int openings;
    };
    int expected = 0;
    for (const Case& c : {Case{"SnakeBody", 0}, Case{"Ground", 0}, Case{"Object", 0}, Case{"Enemy", 1},
                          Case{"SnakeHead", 0}}) {
        SCOPED_TRACE(c.layer);
        hex::GameObject& visitor = Visitor(c.layer);
        StepIn(visitor);
        expected += c.openings;
        EXPECT_EQ(Openings(), expected);
        // Switched off so that it cannot be inside the sensor when the next case steps in.
        visitor.SetActive(false);
        RunFrames(30);  // past the cool-down
    }
    const std::vector<std::string> lines = log.Texts(hex::LogLevel::Info);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SnakeMouthOpenProxy OnTriggerEnter"), 1);
}

TEST_F(SnakeMouthOpenProxyTest, AnotherEnemyWithinThreeTenthsOfASecondDoesNotOpenItAgain) {
    hex::GameObject& first = Visitor("Enemy");
    hex::GameObject& second = Visitor("Enemy");
    hex::GameObject& third = Visitor("Enemy");
    StepIn(first);
    ASSERT_EQ(Openings(), 1);
    EXPECT_GT(sensor->time, SnakeMouthOpenProxy::CD - 2.5f / 60.0f);  // set to CD, counting down
    EXPECT_LT(sensor->time, SnakeMouthOpenProxy::CD);
    RunFrames(4);  // 0.1 s after the opening
    StepIn(second);
    EXPECT_EQ(Openings(), 1);
    // The first two enemies are still inside, so the second opening can come only from the third
    // one's entry.
    RunFrames(12);  // 0.4 s after it
    StepIn(third);
    EXPECT_EQ(Openings(), 2);
    // Staying inside opens nothing more.
    RunFrames(60);
    EXPECT_EQ(Openings(), 2);
}

}  // namespace
}  // namespace hexgame::snaketest
