/*
 * Checks the animator's record of triggers and the short squash response that a trigger starts on
 * a transform. SetTrigger only records and marks the trigger; the next Update consumes the mark
 * and begins the response, so the tests step frames by hand between setting and checking. The
 * target is the animator's own transform or, once SetVisual names one, a child, and its scale must
 * come back exactly however the response ends.
 */
#include <gtest/gtest.h>

#include "engine/visual/Animator.h"
#include "support/EngineFixture.h"

namespace hex {
namespace {

// A power of two, so four steps add up to exactly 0.25 with no rounding that could leave the
// response a frame short.
constexpr float kSixteenth = 0.0625f;  // four frames make the 0.25 s response

class AnimatorTest : public hextest::EngineFixture {
  protected:
    // The rest scales 2 and 0.5 both differ from 1, so code that restored a unit scale instead of
    // the remembered one would fail.
    void SetUp() override {
        GameObject* head = GameObject::Create("snake head");
        head->transform().SetLocalScale(glm::vec3(2.0f));
        model = &GameObject::Create("model", &head->transform())->transform();
        model->SetLocalScale(glm::vec3(0.5f));
        animator = head->AddComponent<Animator>();
    }

    Animator* animator = nullptr;
    Transform* model = nullptr;
};

TEST_F(AnimatorTest, RecordsTriggersInOrder) {
    animator->SetTrigger("Eat");
    animator->SetTrigger("Bite");
    animator->SetTrigger("Eat");
    // The record keeps order and repeats, while IsTriggerSet reads a separate pending mark that
    // lasts only until the next Update.
    EXPECT_EQ(animator->triggers(), (std::vector<std::string>{"Eat", "Bite", "Eat"}));
    EXPECT_EQ(animator->lastTrigger(), "Eat");
    EXPECT_EQ(animator->TriggerCount("Eat"), 2);
    EXPECT_TRUE(animator->IsTriggerSet("Bite"));
    RunFrames(1, kSixteenth);
    EXPECT_FALSE(animator->IsTriggerSet("Bite")) << "consumed by the next Update";
    EXPECT_EQ(animator->triggers().size(), 3u) << "the record stays";
}

struct ResponseCase {
    const char* name;
    bool useVisual;
};

TEST_F(AnimatorTest, ATriggerSquashesTheTargetAndRestoresItsExactScale) {
    // Both cases use the same animator, so the second also starts from whatever state the first
    // left behind.
    for (const ResponseCase c : {ResponseCase{"own transform", false}, ResponseCase{"visual child", true}}) {
        SCOPED_TRACE(c.name);
        // Null selects the animator's own transform again.
        animator->SetVisual(c.useVisual ? model : nullptr);
        Transform& target = c.useVisual ? *model : animator->transform();
        Transform& untouched = c.useVisual ? animator->transform() : *model;
        const glm::vec3 rest = target.localScale();
        const glm::vec3 other = untouched.localScale();

        animator->SetTrigger("Eat");
        RunFrames(1, kSixteenth);
        EXPECT_TRUE(animator->IsResponding());
        EXPECT_LT(target.localScale().y, rest.y) << "squashed first";
        EXPECT_GT(target.localScale().x, rest.x);
        EXPECT_EQ(untouched.localScale(), other);

        // The target is still squashed here. Taking its current scale as the new rest scale would
        // make the final comparison fail. The four frames that follow cover the full 0.25 s
        // counted from the restart.
        animator->SetTrigger("Eat");  // a second trigger mid-way restarts from the rest scale
        RunFrames(4, kSixteenth);
        EXPECT_FALSE(animator->IsResponding());
        EXPECT_EQ(target.localScale(), rest);
    }
}

TEST_F(AnimatorTest, SpeedShortensTheResponse) {
    animator->SetSpeed(2.0f);
    animator->SetTrigger("Eat");
    // At speed 2 the 0.25 s response takes 0.125 s, which is two frames.
    RunFrames(2, kSixteenth);
    EXPECT_FALSE(animator->IsResponding());
    EXPECT_EQ(animator->transform().localScale(), glm::vec3(2.0f));
    // A negative speed is refused with an error, and the earlier value of 2 stays.
    animator->SetSpeed(-1.0f);
    EXPECT_EQ(animator->speed(), 2.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "speed"));
}

TEST_F(AnimatorTest, AResetTriggerBeforeTheNextUpdateCancelsTheResponse) {
    animator->SetTrigger("Eat");
    // Resetting clears the pending mark, so Update finds nothing to start. The record is left
    // alone, which is why lastTrigger still reports it.
    animator->ResetTrigger("Eat");
    RunFrames(1, kSixteenth);
    EXPECT_FALSE(animator->IsResponding());
    EXPECT_EQ(animator->transform().localScale(), glm::vec3(2.0f));
    EXPECT_EQ(animator->lastTrigger(), "Eat");
}

TEST_F(AnimatorTest, DeactivationMidResponseRestoresTheScale) {
    animator->SetTrigger("Eat");
    RunFrames(1, kSixteenth);
    // No frame runs after this, so the deactivation itself has to put the scale back.
    animator->gameObject().SetActive(false);
    EXPECT_EQ(animator->transform().localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(animator->IsResponding());
}

TEST_F(AnimatorTest, ParametersReadBackAndDefaultToZero) {
    animator->SetBool("Run", true);
    animator->SetFloat("Blend", 0.5f);
    animator->SetInteger("Level", 3);
    // The second write replaces the first. The values are read back without a frame in between.
    animator->SetInteger("Level", 4);
    animator->Play("Idle");
    EXPECT_TRUE(animator->GetBool("Run"));
    EXPECT_EQ(animator->GetFloat("Blend"), 0.5f);
    EXPECT_EQ(animator->GetInteger("Level"), 4);
    EXPECT_FALSE(animator->GetBool("Missing"));
    EXPECT_EQ(animator->currentState(), "Idle");
}

}  // namespace
}  // namespace hex
