/*
 * Checks how held direction keys become the events of a single finger, and how that finger is
 * shared with the mouse. Update compares the held keys with the current state and appends Down,
 * Move or Up; AdmitMouse tells whether a mouse event may go through; Release lifts the finger
 * whoever holds it. The joystick remembers the holder and the position between calls, so the order
 * of calls within a test matters. The screen size is set first because the anchor and reach used
 * here belong to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/platform/KeyboardJoystick.h"

namespace hex {
namespace {

using Kind = PointerEvent::Kind;
using Held = KeyboardJoystick::Held;

// A 1000 x 2000 screen: the anchor is at (500, 440), the reach 120 pixels.
constexpr glm::vec2 kAnchor{500.0f, 440.0f};
constexpr float kReach = 120.0f;

class KeyboardJoystickTest : public ::testing::Test {
  protected:
    void SetUp() override { joystick.SetScreen({1000, 2000}); }
    std::vector<PointerEvent> Update(Held held) {
        std::vector<PointerEvent> out;
        joystick.Update(held, out);
        return out;
    }
    KeyboardJoystick joystick;
};

// Also checks the pointer id, so keys and mouse must speak for the same finger. Positions get a
// small tolerance because diagonal offsets are not exact in floating point.
MATCHER_P2(EventAt, kind, position, "") {
    return arg.kind == kind && arg.pointerId == KeyboardJoystick::kPointerId &&
           std::abs(arg.position.x - position.x) < 1e-3f && std::abs(arg.position.y - position.y) < 1e-3f;
}

TEST_F(KeyboardJoystickTest, FirstKeyPressesAtTheAnchorAndHoldsTheFingerAReachAway) {
    // About 84.85 pixels on each axis, which gives a length of 120 again.
    const float diagonal = kReach / std::sqrt(2.0f);
    struct Case {
        const char* name;
        Held held;
        glm::vec2 offset;
    };
    const Case cases[] = {
        {"up", {.up = true}, {0.0f, kReach}},
        {"down", {.down = true}, {0.0f, -kReach}},
        {"left", {.left = true}, {-kReach, 0.0f}},
        {"right", {.right = true}, {kReach, 0.0f}},
        {"up and right", {.up = true, .right = true}, {diagonal, diagonal}},
        {"down and left", {.down = true, .left = true}, {-diagonal, -diagonal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a joystick with no finger down; a reused one would answer the next keys
        // with a Move alone, without the Down.
        KeyboardJoystick fresh;
        fresh.SetScreen({1000, 2000});
        std::vector<PointerEvent> out;
        fresh.Update(c.held, out);
        EXPECT_THAT(out, ::testing::ElementsAre(EventAt(Kind::Down, kAnchor),
                                                EventAt(Kind::Move, kAnchor + c.offset)));
        EXPECT_NEAR(glm::length(fresh.Offset(c.held)), kReach, 1e-3f) << "diagonals are no longer";
    }
}

TEST_F(KeyboardJoystickTest, HeldKeysMoveOnlyOnChangeAndLettingGoLifts) {
    Update({.up = true});
    EXPECT_TRUE(Update({.up = true}).empty()) << "nothing changed";
    EXPECT_THAT(Update({.up = true, .left = true}),
                ::testing::ElementsAre(
                    EventAt(Kind::Move, kAnchor + glm::vec2(-1.0f, 1.0f) * (kReach / std::sqrt(2.0f)))));
    EXPECT_THAT(Update({.left = true}),
                ::testing::ElementsAre(EventAt(Kind::Move, kAnchor + glm::vec2(-kReach, 0.0f))));
    // Opposite keys cancel: the finger stays down, back at the anchor.
    EXPECT_THAT(Update({.left = true, .right = true}), ::testing::ElementsAre(EventAt(Kind::Move, kAnchor)));
    // The finger was back at the anchor, so it lifts there. Cancelled keys and no keys differ:
    // only the latter ends the press.
    EXPECT_THAT(Update({}), ::testing::ElementsAre(EventAt(Kind::Up, kAnchor)));
    EXPECT_FALSE(joystick.keysHold());
    EXPECT_TRUE(Update({}).empty()) << "one release only";
}

TEST_F(KeyboardJoystickTest, KeysWaitWhileTheMouseHoldsTheFinger) {
    // An assertion that stops the test, since what follows means nothing unless the mouse has the
    // finger.
    ASSERT_TRUE(joystick.AdmitMouse({Kind::Down, 0, {100.0f, 100.0f}}));
    EXPECT_TRUE(Update({.up = true}).empty()) << "no second finger";
    EXPECT_TRUE(joystick.AdmitMouse({Kind::Move, 0, {150.0f, 100.0f}}));
    EXPECT_TRUE(joystick.AdmitMouse({Kind::Up, 0, {150.0f, 100.0f}}));
    // The mouse let go with the key still held: now the keys take the finger.
    EXPECT_THAT(Update({.up = true}),
                ::testing::ElementsAre(EventAt(Kind::Down, kAnchor),
                                       EventAt(Kind::Move, kAnchor + glm::vec2(0.0f, kReach))));
}

TEST_F(KeyboardJoystickTest, AMousePressWhileTheKeysHoldIsDroppedToItsRelease) {
    Update({.right = true});
    EXPECT_FALSE(joystick.AdmitMouse({Kind::Down, 0, {100.0f, 100.0f}}));
    Update({});  // the keys lift while the mouse button is still down
    EXPECT_FALSE(joystick.AdmitMouse({Kind::Move, 0, {120.0f, 100.0f}}))
        << "that press never reached the game";
    // The release of a refused press is refused as well, and it ends the refusal: the next Down is
    // admitted.
    EXPECT_FALSE(joystick.AdmitMouse({Kind::Up, 0, {120.0f, 100.0f}}));
    EXPECT_TRUE(joystick.AdmitMouse({Kind::Down, 0, {10.0f, 10.0f}})) << "the next press is the finger";
}

TEST_F(KeyboardJoystickTest, ReleaseLiftsWhicheverFingerIsDownWhereItIs) {
    std::vector<PointerEvent> out;
    joystick.AdmitMouse({Kind::Down, 0, {100.0f, 100.0f}});
    joystick.AdmitMouse({Kind::Move, 0, {130.0f, 90.0f}});
    // The lift comes at the last position the mouse moved to, (130, 90), not where it was pressed,
    // so admitted moves have to be remembered.
    joystick.Release(out);
    EXPECT_THAT(out, ::testing::ElementsAre(EventAt(Kind::Up, glm::vec2(130.0f, 90.0f))));
    EXPECT_FALSE(joystick.AdmitMouse({Kind::Up, 0, {130.0f, 90.0f}})) << "already lifted";

    out.clear();
    Update({.down = true});
    joystick.Release(out);
    // With "down" held the finger is at (500, 440 - 120) = (500, 320).
    EXPECT_THAT(out, ::testing::ElementsAre(EventAt(Kind::Up, kAnchor + glm::vec2(0.0f, -kReach))));
    out.clear();
    joystick.Release(out);
    EXPECT_TRUE(out.empty()) << "nothing down";
}

}  // namespace
}  // namespace hex
