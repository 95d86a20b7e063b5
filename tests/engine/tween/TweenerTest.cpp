/*
 * Runs tweens through simulated frames of 0.125 s and checks written values, handle state and
 * completion callbacks. A test makes tweens with the DO... shortcuts, which are not handed a
 * Tweener, then calls RunFrames so that the engine loop advances them, and reads the transform or
 * captured variable back. The fixture keeps a Tweener attached to the loop; the last fixture
 * leaves it out to show what tweens do without one. Time scale is global state, and some tests set
 * it to zero to separate scaled from unscaled tweens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweener.h"
#include "support/EngineFixture.h"

namespace hex {
namespace {

// Frame lengths that are exact in binary, so sums of them hit durations exactly.
constexpr float kEighth = 0.125f;

class TweenerTest : public hextest::EngineFixture {
  protected:
    Transform& NewTransform(const char* name = "moved") { return GameObject::Create(name)->transform(); }

    // The shortcuts are not given this object. Its being alive is what lets tweens advance, as
    // NoTweenerTest shows by leaving it out.
    Tweener tweener{loop};
};

struct EaseCase {
    Ease ease;
    float half;
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndPassTheirMidpoints) {
    // OutBack overshoots its end before settling back, so its midpoint lies above 1.
    const EaseCase cases[] = {{Ease::Linear, 0.5f},
                              {Ease::InQuad, 0.25f},
                              {Ease::OutQuad, 0.75f},
                              {Ease::InOutQuad, 0.5f},
                              {Ease::OutBack, 1.0876975f}};
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
    }
}

TEST_F(TweenerTest, DefaultEaseIsOutQuad) {
    float value = 0.0f;
    // The getter and setter capture value by reference, so it must outlive the frames run below.
    // The null owner ties the tween to no object.
    DOFloat(
        nullptr, [&] { return value; }, [&](float v) { value = v; }, 100.0f, 1.0f);
    // OutQuad at 0.5 gives 1 - 0.5 * 0.5 = 0.75, hence 75; a linear ease would give 50.
    RunFrames(4, kEighth);  // half way
    EXPECT_FLOAT_EQ(value, 75.0f);
}

TEST_F(TweenerTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesStandStill) {
    Transform& unscaled = NewTransform("unscaled");
    Transform& scaled = NewTransform("scaled");
    const glm::vec3 goal(8.0f, 0.0f, 0.0f);
    // The two tweens differ only in SetUpdate(true), which puts the first on unscaled time.
    TweenHandle a = DOLocalMove(unscaled, goal, 0.5f).SetUpdate(true).SetEase(Ease::Linear);
    TweenHandle b = DOLocalMove(scaled, goal, 0.5f).SetEase(Ease::Linear);
    Time::SetTimeScale(0.0f);

    RunFrames(2, kEighth);
    EXPECT_FLOAT_EQ(unscaled.localPosition().x, 4.0f);
    RunFrames(2, kEighth);
    EXPECT_EQ(unscaled.localPosition(), goal);
    EXPECT_FALSE(a.IsActive());

    // 2.5 s of real frames is five times the duration, yet the scaled clock gains nothing from
    // them.
    RunFrames(20, kEighth);
    EXPECT_EQ(scaled.localPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(b.IsActive());
    // The scaled tween still has its whole 0.5 s to run, so four frames finish it exactly.
    Time::SetTimeScale(1.0f);
    RunFrames(4, kEighth);
    EXPECT_EQ(scaled.localPosition(), goal);
}

TEST_F(TweenerTest, CompletesOnceAfterTheFinalValueIsWritten) {
    Transform& t = NewTransform();
    std::vector<glm::vec3> seenAtCompletion;
    // The callback reads the scale itself, so the recorded value proves that the end value was
    // written before the call.
    DOScale(t, 2.0f, 0.5f).OnComplete([&] { seenAtCompletion.push_back(t.localScale()); });
    RunFrames(3, kEighth);
    EXPECT_TRUE(seenAtCompletion.empty());
    RunFrames(1, kEighth);
    EXPECT_EQ(seenAtCompletion, std::vector<glm::vec3>{glm::vec3(2.0f)});
    RunFrames(10, kEighth);
    EXPECT_EQ(seenAtCompletion.size(), 1u);
}

// Makes a single tween from inside a frame and records the frame numbers of its making and its
// completion. The made flag stops later updates from starting another.
class MakesTweenInUpdate : public Component {
    HEX_COMPONENT(MakesTweenInUpdate)
  public:
    void Update() override {
        if (made) return;
        made = true;
        madeInFrame = Time::frameCount();
        // The callback captures this, so the component has to stay alive until the tween ends.
        DOLocalMove(transform(), {1, 0, 0}, 0.5f).OnComplete([this] {
            completedInFrame = Time::frameCount();
        });
    }
    bool made = false;
    // -1 marks an event that has not happened; a tween that failed to complete would leave a
    // negative difference in the test.
    std::int64_t madeInFrame = -1;
    std::int64_t completedInFrame = -1;
};

TEST_F(TweenerTest, ATweenStartsAtTheClockOfTheFrameThatMadeIt) {
    auto* maker = GameObject::Create("maker")->AddComponent<MakesTweenInUpdate>();
    RunFrames(10, kEighth);
    EXPECT_EQ(maker->completedInFrame - maker->madeInFrame, 4) << "0.5 s at 0.125 s per frame";
}

TEST_F(TweenerTest, KillStopsWithoutCompletingAndKillCompleteJumpsToTheEnd) {
    Transform& killed = NewTransform("killed");
    Transform& finished = NewTransform("finished");
    int completions = 0;
    TweenHandle a =
        DOLocalMove(killed, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    TweenHandle b = DOLocalMove(finished, {4, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    RunFrames(2, kEighth);

    a.Kill();
    // Linear over 1 s, so 0.25 s has covered a quarter of the way to 4. A plain Kill leaves the
    // value there.
    EXPECT_FLOAT_EQ(killed.localPosition().x, 1.0f);
    b.Kill(true);
    EXPECT_EQ(finished.localPosition(), glm::vec3(4, 0, 0));
    // The single completion comes from Kill(true); the plain Kill ran no callback.
    EXPECT_EQ(completions, 1);

    RunFrames(20, kEighth);
    EXPECT_FLOAT_EQ(killed.localPosition().x, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    a.Kill(true);  // an ended tween ignores everything
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, KillTweensEndsOnlyThoseOfTheTarget) {
    Transform& target = NewTransform("target");
    Transform& other = NewTransform("other");
    TweenHandle move = DOLocalMove(target, {1, 1, 1}, 1.0f);
    TweenHandle scale = DOScale(target, 3.0f, 1.0f);
    TweenHandle kept = DOScale(other, 3.0f, 1.0f);
    // The result is the number of tweens ended: the move and the scale, but not the one on the
    // other object.
    EXPECT_EQ(KillTweens(target), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenerTest, ADestroyedTargetEndsItsTweensSilently) {
    GameObject* owner = GameObject::Create("owner");
    int writes = 0;
    int completions = 0;
    float value = 0.0f;
    // The setter touches only local variables, so any end to the writes comes from passing owner
    // as the target.
    TweenHandle fade = DOFloat(
        owner, [&] { return value; }, [&](float v) { value = v, ++writes; }, 1.0f, 1.0f);
    fade.OnComplete([&] { ++completions; });
    TweenHandle move = DOMove(owner->transform(), {5, 5, 5}, 1.0f).OnComplete([&] { ++completions; });
    RunFrames(2, kEighth);
    const int writesBefore = writes;

    Destroy(owner);
    RunFrames(1, kEighth);  // destroyed at the end of this frame, after the tween phase
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsActive());
    // Counted after the frame of destruction, because the tween phase of that frame may still
    // write once more.
    const int writesAtDestruction = writes;
    RunFrames(20, kEighth);
    EXPECT_EQ(writes, writesAtDestruction);
    EXPECT_GE(writesAtDestruction, writesBefore);
    EXPECT_EQ(completions, 0);
    fade.Kill(true);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenerTest, CompletionsMayStartAndKillTweens) {
    Transform& t = NewTransform();
    Transform& victim = NewTransform("victim");
    TweenHandle doomed = DOLocalMove(victim, {9, 0, 0}, 10.0f);
    // Declared outside the callback so that the tween made there can still be checked after it
    // returns.
    TweenHandle back;
    DOLocalMove(t, {2, 0, 0}, 0.25f).OnComplete([&] {
        doomed.Kill();
        back = DOLocalMove(t, {0, 0, 0}, 0.25f).SetEase(Ease::Linear);
    });
    RunFrames(2, kEighth);
    EXPECT_EQ(t.localPosition(), glm::vec3(2, 0, 0));
    EXPECT_FALSE(doomed.IsActive());
    ASSERT_TRUE(back.IsActive());
    // The return tween covers half of its 0.25 s in this frame, from 2 to 1. Advancing it already
    // in the frame that made it would have given 0 here.
    RunFrames(1, kEighth);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f) << "the new tween starts in the next frame";
    RunFrames(1, kEighth);
    EXPECT_EQ(t.localPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(back.IsActive());
}

TEST_F(TweenerTest, ZeroDurationCompletesOnTheNextAdvanceEvenAtTimeScaleZero) {
    Time::SetTimeScale(0.0f);
    Transform& t = NewTransform();
    int completions = 0;
    // No SetUpdate here: elapsed scaled time stays at zero, which is already enough for a duration
    // of zero.
    DOScale(t, 0.0f, 0.0f).OnComplete([&] { ++completions; });
    RunFrames(1, kEighth);
    EXPECT_EQ(t.localScale(), glm::vec3(0.0f));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, ABadDurationIsLoggedAndTreatedAsZero) {
    Transform& t = NewTransform();
    // NaN fails every ordered comparison, so elapsed time could not be seen to reach such a
    // duration; it is replaced by zero and one frame completes the tween.
    TweenHandle h = DOScale(t, 2.0f, std::nanf(""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "duration"));
    RunFrames(1, kEighth);
    EXPECT_EQ(t.localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenerTest, ADelayedTweenStartsFromTheValueAtTheEndOfItsDelay) {
    Transform& t = NewTransform();
    DOLocalMove(t, {4, 0, 0}, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
    RunFrames(1, kEighth);
    // The delay is two frames long, so this write lands before the start value is read.
    t.SetLocalPosition({2, 0, 0});  // moved by someone else during the delay
    RunFrames(1, kEighth);
    EXPECT_EQ(t.localPosition(), glm::vec3(2, 0, 0));
    RunFrames(2, kEighth);
    // Halfway from 2 to 4 is 3. A start value taken at creation would have given halfway from 0 to
    // 4, which is 2.
    EXPECT_FLOAT_EQ(t.localPosition().x, 3.0f);
}

TEST_F(TweenerTest, RotationsTurnTheShorterWayRound) {
    Transform& t = NewTransform();
    DOLocalRotate(t, {0, 90, 0}, 1.0f).SetEase(Ease::Linear);
    // Half of the short turn is 45 degrees; going the long way round would pass through -135
    // instead.
    RunFrames(4, kEighth);
    EXPECT_NEAR(t.localEulerAngles().y, 45.0f, 1e-3f);
    RunFrames(4, kEighth);
    EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 1e-3f);
}

class NoTweenerTest : public hextest::EngineFixture {};

TEST_F(NoTweenerTest, WithoutATweenerTweensAreValidButNeverAdvance) {
    // Guards the premise: a Tweener left current by another test would make the tween below
    // advance.
    ASSERT_FALSE(Tweener::HasCurrent());
    Transform& t = GameObject::Create("idle")->transform();
    TweenHandle h = DOLocalMove(t, {1, 0, 0}, 0.1f);
    RunFrames(10, kEighth);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(t.localPosition(), glm::vec3(0.0f));
    h.Kill();
    EXPECT_FALSE(h.IsActive());
}

}  // namespace
}  // namespace hex
