/*
 * Checks the points kept by trails, which record where a moving object has been, and by lines,
 * which take theirs from a template. Trail points leave in two ways, by age and when the ring is
 * full, and the test steps frames to separate the two. Line points stay local to the object and
 * are mapped to world space on request.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/visual/LineRenderer.h"
#include "engine/visual/TrailRenderer.h"

namespace hex {
namespace {

constexpr float kSixteenth = 0.0625f;

// Moves its object one unit along x per frame.
class Walker : public Component {
    HEX_COMPONENT(Walker)
  public:
    // The trail samples after this has run: its first point is (1, 0, 0), not the origin, although
    // the trail was added before the walker.
    void Update() override { transform().Translate({1, 0, 0}, Space::World); }
};

class TrailLineTest : public hextest::ContentFixture {};

TEST_F(TrailLineTest, ATrailKeepsRecentPositionsOldestFirstInABoundedRing) {
    GameObject* mover = GameObject::Create("mover");
    mover->SetActive(false);
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->time = 0.25f;  // four frames
    trail->maxPoints = 3;
    auto* walker = mover->AddComponent<Walker>();
    mover->SetActive(true);

    RunFrames(2, kSixteenth);
    ASSERT_EQ(trail->positionCount(), 2);
    EXPECT_EQ(trail->GetPosition(0), glm::vec3(1, 0, 0));
    EXPECT_EQ(trail->GetPosition(1), glm::vec3(2, 0, 0));
    // Four positions have been passed, but only three fit, so x = 1 is gone and 2, 3 and 4 remain.
    RunFrames(2, kSixteenth);
    ASSERT_EQ(trail->positionCount(), 3) << "the ring drops the oldest when full";
    EXPECT_EQ(trail->GetPosition(0), glm::vec3(2, 0, 0));
    EXPECT_EQ(trail->GetPosition(2), glm::vec3(4, 0, 0));

    walker->SetEnabled(false);  // standing still adds no points; old ones expire
    // Seven frames have run. The point at x = 2 is five frames old and has expired, while x = 3 is
    // exactly 0.25 s old and still counts.
    RunFrames(3, kSixteenth);
    EXPECT_EQ(trail->positionCount(), 2);
    RunFrames(3, kSixteenth);
    // The point at the current position outlives its 0.25 s for as long as the object stands
    // there.
    ASSERT_EQ(trail->positionCount(), 1) << "only where it stands";
    EXPECT_EQ(trail->GetPosition(0), glm::vec3(4, 0, 0));

    walker->SetEnabled(true);
    RunFrames(2, kSixteenth);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailLineTest, LinePointsComeFromTemplatesAndMapToWorldSpace) {
    // Seven numbers make two full triples. The spare 9 is dropped with an error, and the rest of
    // the template still loads.
    Write("Prefab/Outline.json", R"({"position": [10, 0, 0], "components": [{"type": "LineRenderer",
        "useWorldSpace": false, "startColor": [1, 0, 0], "positions": [0, 0, 0, 1, 2, 3, 9]}]})");
    const GameObject* prototype = Resources::LoadTemplate("Prefab/Outline");
    ASSERT_NE(prototype, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/Outline"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "triples"));
    auto* line = scene.Instantiate(*prototype)->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), glm::vec3(1, 2, 3));
    // With useWorldSpace off, the object's position is added: 10 + 1 = 11.
    EXPECT_EQ(line->WorldPosition(1), glm::vec3(11, 2, 3));
    EXPECT_EQ(line->startColor, Color(1, 0, 0, 1));
    line->SetPosition(5, {7, 7, 7});  // out of range: ignored
    EXPECT_EQ(line->positionCount(), 2);
}

}  // namespace
}  // namespace hex
