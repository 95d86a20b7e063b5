/*
 * Checks how a steering request changes moveInput, the heading held by the PlayerInput singleton.
 * A probe component issues the request during a frame, so the frame length passed to SteerOneFrame
 * sets how far the heading may turn. Each test starts from a freshly assigned singleton, while
 * ForceSetInput and getMoveInput are called directly, as they need no frame.
 */
#include "game/Snake/PlayerInput.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "support/EngineFixture.h"

namespace hexgame {
namespace {

// Steers from the frame step, as the battle screen does while the joystick is held.
class SteeringProbe final : public hex::Component {
    HEX_COMPONENT(SteeringProbe)

  public:
    glm::vec3 request{0.0f};
    bool normalize = true;
    bool pending = false;
    void Update() override {
        // One request per arming: frames run without a new request leave moveInput alone.
        if (!pending) return;
        PlayerInput::Instance().SetInput(request, normalize);
        pending = false;
    }
};

class PlayerInputTest : public hextest::EngineFixture {
  protected:
    // The singleton outlives a test, so a heading left by one would become the start of the next.
    void SetUp() override { PlayerInput::Instance() = PlayerInput(); }

    // Writes the start heading past SetInput, so no turn limit applies to it, then arms the probe
    // and runs one frame of the given length.
    glm::vec3 SteerOneFrame(const glm::vec3& from, const glm::vec3& request, bool normalize, float frame) {
        PlayerInput::Instance().moveInput = from;
        probe->request = request;
        probe->normalize = normalize;
        probe->pending = true;
        RunFrames(1, frame);
        return PlayerInput::Instance().moveInput;
    }

    SteeringProbe* probe = hex::GameObject::Create("Joystick")->AddComponent<SteeringProbe>();
};

TEST_F(PlayerInputTest, TurnsAtMostThisFramesShareOf180DegreesPerSecond) {
    // 180 degrees per second over 1/60 s is 3 degrees, about (0.052, 0, 0.999) from straight
    // ahead. The 2-degree pair below lies inside that limit.
    const float sin3 = std::sin(3.0f * hex::kDeg2Rad);
    const float cos3 = std::cos(3.0f * hex::kDeg2Rad);
    const float sin2 = std::sin(2.0f * hex::kDeg2Rad);
    const float cos2 = std::cos(2.0f * hex::kDeg2Rad);
    struct Case {
        const char* name;
        glm::vec3 from;
        glm::vec3 request;
        bool normalize;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"a quarter turn is cut to 3 degrees", {0, 0, 1}, {1, 0, 0}, true, {sin3, 0, cos3}},
        {"to the left as well", {0, 0, 1}, {-1, 0, 0}, true, {-sin3, 0, cos3}},
        {"within 3 degrees is taken as it is", {0, 0, 1}, {sin2, 0, cos2}, true, {sin2, 0, cos2}},
        {"a cut turn keeps the current length",
         {0, 0, 0.5f},
         {2, 0, 0},
         false,
         {0.5f * sin3, 0, 0.5f * cos3}},
        {"an uncut request keeps its own length", {0, 0, 1}, {0, 0, 3}, false, {0, 0, 3}},
        {"normalised afterwards", {0, 0, 1}, {0, 0, 3}, true, {0, 0, 1}},
        {"from standing still the request is taken", {0, 0, 0}, {1, 0, 0}, true, {1, 0, 0}},
        {"a zero request stays zero", {0, 0, 1}, {0, 0, 0}, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 got = SteerOneFrame(c.from, c.request, c.normalize, 1.0f / 60.0f);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }
}

// Opposite vectors have a zero cross product and so give no turning axis of their own. A zero y
// shows that the turn goes around the vertical instead of over the top.
TEST_F(PlayerInputTest, AnOppositeRequestTurnsInTheGroundPlane) {
    const glm::vec3 got = SteerOneFrame({0, 0, 1}, {0, 0, -1}, true, 1.0f / 60.0f);
    EXPECT_NEAR(hex::Angle(got, {0, 0, 1}), 3.0f, 1e-3f);
    EXPECT_NEAR(got.y, 0.0f, 1e-6f);
}

TEST_F(PlayerInputTest, ForceSetAndReadWithClearing) {
    PlayerInput& input = PlayerInput::Instance();
    EXPECT_EQ(input.moveInput, glm::vec3(0, 0, 1));
    input.ForceSetInput({-3, 0, 0}, true);
    EXPECT_EQ(input.moveInput, glm::vec3(-1, 0, 0));
    input.ForceSetInput({-3, 0, 4}, false);
    // Reading with false must leave the value in place, or the next read would already see zero.
    // Reading with true returns the old value and clears it afterwards.
    EXPECT_EQ(input.getMoveInput(false), glm::vec3(-3, 0, 4));
    EXPECT_EQ(input.getMoveInput(true), glm::vec3(-3, 0, 4));
    EXPECT_EQ(input.moveInput, glm::vec3(0.0f));
}

}  // namespace
}  // namespace hexgame
