/*
 * Pins down what one call of the frame loop does: the order of its phases, how many fixed steps it
 * runs and which deltas the clock reports. A probe component and a probe system append a word to
 * one shared list when the loop calls them, so the list read back is the order of the calls. The
 * component also keeps the deltas it saw, which the timing tests count and compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/LoopSystem.h"
#include "support/EngineFixture.h"

namespace hex {
namespace {

// A global that outlives each test, so SetUp has to empty it.
std::vector<std::string> phases;

class PhaseProbe : public Component {
    HEX_COMPONENT(PhaseProbe)
  public:
    void FixedUpdate() override {
        phases.push_back("FixedUpdate");
        fixedDeltas.push_back(Time::deltaTime());
        EXPECT_TRUE(Time::inFixedTimeStep());
    }
    void Update() override {
        phases.push_back("Update");
        deltas.push_back(Time::deltaTime());
    }
    void LateUpdate() override { phases.push_back("LateUpdate"); }
    std::vector<float> deltas, fixedDeltas;
};

class SystemProbe : public LoopSystem {
  public:
    void DispatchInput() override { phases.push_back("Input"); }
    void PhysicsStep(float) override { phases.push_back("Physics"); }
    void AdvanceTweens() override { phases.push_back("Tweens"); }
    void Render() override { phases.push_back("Render"); }
};

class DestroyProbe : public Component {
    HEX_COMPONENT(DestroyProbe)
  public:
    void OnDestroy() override { phases.push_back("Destroy"); }
};

// Waits before it records, so the word appears only once a frame has resumed it.
Routine RoutineProbe() {
    for (;;) {
        co_await NextFrame{};
        phases.push_back("Routine");
    }
}

class FrameLoopTest : public hextest::EngineFixture {
  protected:
    void SetUp() override {
        phases.clear();
        probe = GameObject::Create("probe")->AddComponent<PhaseProbe>();
        loop.AddSystem(system);
    }
    PhaseProbe* probe = nullptr;
    SystemProbe system;
};

TEST_F(FrameLoopTest, PhasesRunInOrder) {
    routines.Start(RoutineProbe());
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<DestroyProbe>();
    // The hook is not expected here but in the coming frame, after LateUpdate and before Render.
    Destroy(doomed);
    loop.Frame(0.02f);
    const std::vector<std::string> expected = {"Input",  "FixedUpdate", "Physics", "Update", "Routine",
                                               "Tweens", "LateUpdate",  "Destroy", "Render"};
    EXPECT_EQ(phases, expected);
}

TEST_F(FrameLoopTest, FixedStepsFollowOwedTime) {
    struct Case {
        float frame;
        int frames;
        int steps;
    };
    // Steps are the total time over 0.02 s, rounded down: 2 x 0.05 s gives 5, while 3 x 0.01 s
    // gives 1 with 0.01 s still owed.
    for (const Case& c :
         {Case{1 / 60.0f, 60, 50}, Case{0.02f, 50, 50}, Case{0.05f, 2, 5}, Case{0.01f, 3, 1}}) {
        Time::Reset();
        probe->fixedDeltas.clear();
        RunFrames(c.frames, c.frame);
        EXPECT_EQ(static_cast<int>(probe->fixedDeltas.size()), c.steps) << c.frame << " s x " << c.frames;
    }
    for (float d : probe->fixedDeltas)
        EXPECT_FLOAT_EQ(d, 0.02f) << "deltaTime is the step inside a step";
}

TEST_F(FrameLoopTest, TimeScaleScalesDeltaAndZeroFreezesSteps) {
    Time::SetTimeScale(0.5f);
    loop.Frame(0.1f);
    EXPECT_FLOAT_EQ(probe->deltas.back(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // 0.1 s at half scale is 0.05 s: two steps, with 0.01 s left over.
    EXPECT_EQ(probe->fixedDeltas.size(), 2u);

    Time::SetTimeScale(0.0f);
    const float before = Time::time();
    RunFrames(10, 0.1f);
    EXPECT_EQ(probe->fixedDeltas.size(), 2u);
    EXPECT_FLOAT_EQ(probe->deltas.back(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), before);
    // Unscaled time runs on through the freeze: 0.1 s from the first frame plus ten more of 0.1 s.
    EXPECT_NEAR(Time::unscaledTime(), 1.1f, 1e-5f);

    Time::SetTimeScale(-1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "timeScale"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(FrameLoopTest, ALongStallIsCapped) {
    loop.Frame(10.0f);
    // A third of a second holds 16.67 steps of 0.02 s, so 16 whole ones run.
    EXPECT_EQ(probe->fixedDeltas.size(), 16u) << "a third of a second at most";
    EXPECT_NEAR(probe->deltas.back(), 1.0f / 3.0f, 1e-6f);
}

}  // namespace
}  // namespace hex
