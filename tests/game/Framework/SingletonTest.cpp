/*
 * Checks two kinds of singleton: a plain object that keeps its state between calls, and a
 * component that lives on a game object in a scene. For the component, Instance first looks for
 * one that exists and otherwise creates an object named after the class. A second component is
 * removed together with its object, and an instance that went away with its scene is replaced on
 * the next call.
 */
#include <gtest/gtest.h>

#include "game/Framework/Singleton.h"
#include "game/Framework/SingletonMonoBehavior.h"
#include "support/EngineFixture.h"

namespace hexgame {
namespace {

class Counter : public Singleton<Counter> {
  public:
    int value = 0;
};

class CameraProbe final : public SingletonMonoBehavior<CameraProbe> {
    HEX_COMPONENT(CameraProbe)
};

class SingletonTest : public hextest::EngineFixture {};

TEST_F(SingletonTest, APlainSingletonIsCreatedOnceAndKeepsItsState) {
    // The value is set and raised through separate calls, so 42 can come out only if both reached
    // the same object.
    Counter::Instance().value = 41;
    ++Counter::Instance().value;
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 42);
}

TEST_F(SingletonTest, AskingWithoutAComponentCreatesAnObjectNamedAfterTheClass) {
    CameraProbe& probe = CameraProbe::Instance();
    EXPECT_EQ(probe.gameObject().name(), "CameraProbe");
    EXPECT_EQ(probe.gameObject().components().size(), 2u);  // its transform and the probe
    EXPECT_EQ(&CameraProbe::Instance(), &probe);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonTest, AnExistingComponentIsFoundInsteadOfCreatingOne) {
    hex::GameObject* holder = hex::GameObject::Create("Rig");
    CameraProbe* placed = holder->AddComponent<CameraProbe>();
    EXPECT_EQ(&CameraProbe::Instance(), placed);
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(SingletonTest, ASecondComponentIsDestroyedWithItsObjectAndAWarning) {
    hex::GameObject* first = hex::GameObject::Create("First");
    CameraProbe* kept = first->AddComponent<CameraProbe>();
    // A Ref turns false when its object is destroyed, so it can still be tested after the frame,
    // which a raw pointer could not.
    hex::Ref<hex::GameObject> second = hex::GameObject::Create("Second");
    second->AddComponent<CameraProbe>();
    RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(&CameraProbe::Instance(), kept);
    EXPECT_EQ(log.Texts(hex::LogLevel::Warning),
              std::vector<std::string>{"has instance destory CameraProbe"});
}

TEST_F(SingletonTest, AnInstanceWhoseSceneIsGoneIsReplaced) {
    hex::Ref<CameraProbe> old;
    {
        // While this inner scene lives, the new instance is created in it, and it is destroyed
        // with the scene at the closing brace.
        hex::Scene earlier;
        old = &CameraProbe::Instance();
        EXPECT_TRUE(old);
    }
    EXPECT_FALSE(old);
    CameraProbe& fresh = CameraProbe::Instance();
    // The replacement must belong to the fixture's scene, which is in use again once the inner one
    // has gone.
    EXPECT_EQ(&fresh.gameObject().scene(), &scene);
}

}  // namespace
}  // namespace hexgame
