/*
 * Pins down the conventions of the engine's math and colour functions with fixed inputs and worked
 * results: axis directions, the order of Euler turns, angle wrapping, clamping, rounding and what
 * degenerate input returns. Rotations are mostly judged by where they send axes or by their angles
 * on the circle, through three helpers whose AssertionResult carries the values that differ. Exact
 * comparison is used where a result must be hit without rounding error. Many tests walk a table of
 * cases, and no test depends on another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace hex {
namespace {

const glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
// The scalar part w comes first, so this is w = 1 with a zero vector part: no rotation.
const glm::quat kIdentity(1, 0, 0, 0);

::testing::AssertionResult VecNear(const glm::vec3& actual, const glm::vec3& expected,
                                   float tolerance = 1e-5f) {
    // Checks each component on its own, so the tolerance is a box and not a distance. A NaN
    // component compares false and fails.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// Two quaternions are the same rotation when they move two axes alike (q and -q included).
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b, float tolerance = 1e-5f) {
    // Two axes are enough because a rotation keeps lengths, angles and handedness: where x and y
    // go decides where z goes.
    auto x = VecNear(a * kX, b * kX, tolerance);
    if (!x) return x;
    return VecNear(a * kY, b * kY, tolerance);
}

// Angles compared on the circle, so 359.99998 matches 0.
::testing::AssertionResult AnglesNear(const glm::vec3& actual, const glm::vec3& expected,
                                      float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(DeltaAngle(actual[i], expected[i])) > tolerance)
            return ::testing::AssertionFailure()
                   << "component " << i << ": " << actual[i] << " vs " << expected[i];
    }
    return ::testing::AssertionSuccess();
}

// ---- Rotations -----------------------------------------------------------------------------

TEST(Math, EulerFollowsTheEngineAxesAndAppliesZThenXThenY) {
    // Each expected vector is the input after roll about z, then pitch about x, then yaw about y.
    // For {90, 90, 0} on +z, pitch takes +z to -y and yaw then leaves -y where it is.
    struct Case {
        glm::vec3 euler, input, expected;
    } cases[] = {
        {{0, 90, 0}, kZ, kX},  // yaw is a compass heading: forward turns to the right
        {{0, 270, 0}, kZ, -kX}, {{0, 180, 0}, kZ, -kZ}, {{90, 0, 0}, kZ, -kY},  // positive pitch looks down
        {{0, 0, 90}, kX, kY},                                                   // positive roll lifts +x
        {{90, 90, 0}, kX, -kZ},  // x before y: pitch leaves +x, yaw then takes it to -z
        {{90, 0, 90}, kX, kZ},   // z before x: roll gives +y, pitch takes it to +z
        {{90, 90, 0}, kZ, -kY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        EXPECT_TRUE(VecNear(Euler(c.euler) * c.input, c.expected));
    }
}

TEST(Math, EulerIsYawTimesPitchTimesRollOfAngleAxis) {
    const glm::vec3 angles[] = {{10, 20, 30}, {-75, 310, 5}, {170, -40, 260}};
    // A quaternion product applies its rightmost factor first, so roll stands last. The angles
    // include negative ones and ones above 180, which must work without being wrapped beforehand.
    for (const glm::vec3& e : angles) {
        EXPECT_TRUE(
            SameRotation(Euler(e.x, e.y, e.z), AngleAxis(e.y, kY) * AngleAxis(e.x, kX) * AngleAxis(e.z, kZ)));
    }
    EXPECT_EQ(Euler(0, 90, 0), AngleAxis(90, kY));  // a heading is exactly the vertical-axis turn
}

TEST(Math, EulerAnglesRoundTripsWithinTheUsualRanges) {
    // Pitch stays within 90 degrees of level (300 and 270.5 mean -60 and -89.5), because a steeper
    // one reads back as a different triple for the same rotation.
    const glm::vec3 cases[] = {{0, 0, 0},     {10, 20, 30},  {45, 200, 300},  {80, 359, 1},
                               {300, 45, 90}, {0, 270, 0},   {89.5f, 10, 20}, {270.5f, 123, 321},
                               {0, 0, 359},   {1, 359.5f, 0}};
    for (const glm::vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << "(" << e.x << ", " << e.y << ", " << e.z << ")");
        const glm::vec3 back = EulerAngles(Euler(e));
        EXPECT_TRUE(AnglesNear(back, e));
        EXPECT_TRUE(AnglesNear(EulerAngles(-Euler(e)), e)) << "the negated quaternion is the same rotation";
        // Needed beside the circular compare, which would accept 360 for 0: adding 360 to a tiny
        // negative angle can round to 360 itself.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(Math, EulerAnglesAtThePolesPutsTheFreeTurnIntoYaw) {
    // Pitch +90 leaves only yaw - roll defined, pitch -90 only yaw + roll; roll reads 0.
    EXPECT_TRUE(AnglesNear(EulerAngles(Euler(90, 30, 20)), {90, 10, 0}));
    // Pitch -90 reads as 270 and the free turn is 30 + 20 = 50; at +90 above it is 30 - 20 = 10.
    EXPECT_TRUE(AnglesNear(EulerAngles(Euler(-90, 30, 20)), {270, 50, 0}));
    EXPECT_TRUE(AnglesNear(EulerAngles(Euler(90, 0, 0)), {90, 0, 0}));
    // The angles need not come back the same here, so the round trip is judged as a rotation. At
    // 89.99, just beside the pole, small float errors swing yaw and roll a long way, and the wider
    // 1e-4 leaves room for that.
    for (const glm::vec3& e : {glm::vec3(90, 30, 20), glm::vec3(-90, 30, 20), glm::vec3(89.99f, 200, 70)}) {
        EXPECT_TRUE(SameRotation(Euler(EulerAngles(Euler(e))), Euler(e), 1e-4f));
    }
}

TEST(Math, EulerAnglesRepresentsAnyPitchWithinPlusMinusNinety) {
    // A pitch of 120 is past the vertical, so it comes back as 180 - 120 = 60 with yaw and roll
    // both turned by 180.
    const glm::vec3 back = EulerAngles(Euler(120, 0, 0));
    EXPECT_TRUE(AnglesNear(back, {60, 180, 180}));
    EXPECT_TRUE(SameRotation(Euler(back), Euler(120, 0, 0)));
}

TEST(Math, EulerAnglesReadsHeadingsExactly) {
    for (float heading : {0.0f, 3.0f, 45.0f, 90.0f, 180.0f, 270.0f, 359.5f}) {
        // Pitch and roll must be exactly 0 (-0.0 passes too), while the heading may be off by the
        // few float steps EXPECT_FLOAT_EQ allows.
        const glm::vec3 e = EulerAngles(Euler(0, heading, 0));
        EXPECT_EQ(e.x, 0.0f);
        EXPECT_FLOAT_EQ(e.y, heading);
        EXPECT_EQ(e.z, 0.0f);
    }
}

TEST(Math, LookRotationFacesTheDirectionWithTheHeadingAsYaw) {
    // Yaw is measured from +z towards +x, so {-2, 0, 2} lies at -45 and reads as 315. Its length
    // is not 1, which must not matter.
    struct Case {
        glm::vec3 direction;
        float yaw;
    } cases[] = {{{0, 0, 1}, 0},    {{1, 0, 0}, 90}, {{0, 0, -1}, 180},
                 {{-1, 0, 0}, 270}, {{1, 0, 1}, 45}, {{-2, 0, 2}, 315}};
    for (const Case& c : cases) {
        const glm::quat q = LookRotation(c.direction);
        EXPECT_TRUE(VecNear(q * kZ, Normalize(c.direction)));
        EXPECT_TRUE(AnglesNear(EulerAngles(q), {0, c.yaw, 0}));
    }
}

TEST(Math, LookRotationHandlesDegenerateInputs) {
    // A zero direction has no heading, so the answer is exactly no rotation.
    EXPECT_EQ(LookRotation(glm::vec3(0)), kIdentity);
    EXPECT_TRUE(VecNear(LookRotation(kY) * kZ, kY));  // forward parallel to up
    EXPECT_TRUE(VecNear(LookRotation(-kY) * kZ, -kY));
    // Positive pitch looks down, so straight up is -90 and reads as 270; the undefined yaw comes
    // out as 0.
    EXPECT_TRUE(AnglesNear(EulerAngles(LookRotation(kY)), {270, 0, 0}));
    const glm::quat sideways = LookRotation(kZ, kX);  // up is honoured when it is not parallel
    EXPECT_TRUE(VecNear(sideways * kZ, kZ));
    // This is a roll of -90: a roll of +90 lifts +x to +y, so the opposite one brings +y to +x.
    EXPECT_TRUE(VecNear(sideways * kY, kX));
}

TEST(Math, FromToRotationTakesOneDirectionToTheOther) {
    struct Case {
        glm::vec3 from, to;
    } cases[] = {{kZ, kX},  {kX, kY * 3.0f}, {{1, 2, 3}, {-3, 0.5f, 2}}, {kZ, kZ}, {kZ, -kZ},
                 {kY, -kY}, {kX, -kX}};
    // The inputs have various lengths, so only their directions may count. The last three pairs
    // are opposite: their cross product is zero and names no axis, so the function has to choose
    // one.
    for (const Case& c : cases) {
        EXPECT_TRUE(VecNear(FromToRotation(c.from, c.to) * Normalize(c.from), Normalize(c.to)));
    }
    // A half turn of a ground-plane direction stays in the plane (turns about the vertical).
    EXPECT_TRUE(VecNear(FromToRotation(kZ, -kZ) * kY, kY));
    EXPECT_EQ(FromToRotation(glm::vec3(0), kX), kIdentity);
}

TEST(Math, AngleAxisNormalisesTheAxisAndIgnoresAZeroAxis) {
    // An axis five times too long must not change the angle: 90 degrees about y still takes +z to
    // +x.
    EXPECT_TRUE(VecNear(AngleAxis(90, kY * 5.0f) * kZ, kX));
    EXPECT_EQ(AngleAxis(90, glm::vec3(0)), kIdentity);
}

TEST(Math, QuaternionAngleAndInterpolation) {
    const glm::quat east = Euler(0, 90, 0);
    EXPECT_NEAR(Angle(kIdentity, east), 90.0f, 1e-3f);
    // Both signs are one rotation, so the angle is exactly 0 and not 360.
    EXPECT_EQ(Angle(east, -east), 0.0f);

    EXPECT_TRUE(SameRotation(Slerp(kIdentity, east, 0.5f), Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Slerp(kIdentity, east, 2.0f), east));  // t clamped
    EXPECT_TRUE(SameRotation(SlerpUnclamped(kIdentity, east, 2.0f), Euler(0, 180, 0)));
    // As a four-part vector -east lies 135 degrees from the identity, against 45 for east. Without
    // flipping a sign, the halfway point would be a yaw of -135 and not 45.
    EXPECT_TRUE(SameRotation(Slerp(kIdentity, -east, 0.5f), Euler(0, 45, 0)));  // shorter arc
    EXPECT_TRUE(SameRotation(Lerp(kIdentity, -east, 0.5f), Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Lerp(kIdentity, east, -1.0f), kIdentity));
}

TEST(Math, QuaternionRotateTowardsStepsByAtMostTheLimit) {
    const glm::quat target = Euler(0, 90, 0);
    // The limit is in degrees here, whereas the vector overload takes radians.
    const glm::quat step = RotateTowards(kIdentity, target, 30);
    EXPECT_NEAR(Angle(kIdentity, step), 30.0f, 1e-2f);
    EXPECT_NEAR(Angle(step, target), 60.0f, 1e-2f);
    EXPECT_TRUE(SameRotation(RotateTowards(kIdentity, target, 200), target));
    // No angle is left to divide the limit by, yet the target must come back exactly.
    EXPECT_EQ(RotateTowards(target, target, 5), target);
}

// ---- Vectors -------------------------------------------------------------------------------

TEST(Math, VectorAngleIsUnsignedAndZeroForZeroVectors) {
    // A vector without a direction gives 0 and not NaN. The 1e-20 and 1e-3 rows lie on either side
    // of the length below which a vector counts as having none.
    struct Case {
        glm::vec3 a, b;
        float degrees;
    } cases[] = {
        {kZ, kX, 90},
        {kZ, -kZ, 180},
        {kZ, kZ * 5.0f, 0},
        {{1, 0, 1}, kZ, 45},
        {glm::vec3(0), kX, 0},
        {kX, glm::vec3(0), 0},
        {glm::vec3(0), glm::vec3(0), 0},
        {{0, 1e-20f, 0}, kX, 0},  // too short to have a direction
        {{0, 1e-3f, 0}, kX, 90},  // short but still a direction
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Angle(c.a, c.b), c.degrees, 1e-3f) << c.a.y << " / " << c.b.x;
    }
    // The third argument is the axis that decides the sign: from +z to +x about +y is positive,
    // the same sense as yaw.
    EXPECT_NEAR(SignedAngle(kZ, kX, kY), 90.0f, 1e-3f);
    EXPECT_NEAR(SignedAngle(kZ, -kX, kY), -90.0f, 1e-3f);
}

TEST(Math, NormalizeGivesZeroForTinyVectors) {
    EXPECT_TRUE(VecNear(Normalize({3, 0, 4}), {0.6f, 0, 0.8f}));
    // The lengths 2e-5 and 1e-6 lie on either side of the cut. Below it the result is exactly
    // zero, so a caller can compare against it.
    EXPECT_TRUE(VecNear(Normalize({2e-5f, 0, 0}), kX));
    EXPECT_EQ(Normalize({1e-6f, 0, 0}), glm::vec3(0));
    EXPECT_EQ(Normalize(glm::vec3(0)), glm::vec3(0));
    EXPECT_FLOAT_EQ(Magnitude({3, 4, 0}), 5.0f);
    EXPECT_FLOAT_EQ(Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(Math, VectorRotateTowardsLimitsTheTurnAndKeepsTheLength) {
    const float threeDegrees = 3.0f * kDeg2Rad;  // one 1/60 s frame of steering at 180 deg/s
    // The last argument limits the change in length, so 0 keeps the length at 1.
    const glm::vec3 steered = RotateTowards(kZ, kX, threeDegrees, 0);
    EXPECT_NEAR(Angle(kZ, steered), 3.0f, 1e-4f);
    EXPECT_GT(steered.x, 0.0f);
    EXPECT_EQ(steered.y, 0.0f);  // a turn in the ground plane stays in it
    EXPECT_NEAR(Magnitude(steered), 1.0f, 1e-6f);

    // The two limits act separately, one on the angle and one on the length. In the third row the
    // 90 degree turn fits into 3.14159 radians, and the length goes from 1 towards 3 by at most 1,
    // which gives {2, 0, 0}.
    struct Case {
        glm::vec3 current, target;
        float maxRadians, maxMagnitude;
        glm::vec3 expected;
    } cases[] = {
        {{0, 0, 2.5f}, {4, 0, 0}, 90 * kDeg2Rad, 0, {2.5f, 0, 0}},  // full turn, length of current kept
        {{0, 0, 2}, {3, 0, 0}, 3.14159f, 0, {2, 0, 0}},             // the limit is more than needed
        {{0, 0, 1}, {3, 0, 0}, 3.14159f, 1, {2, 0, 0}},             // length moves by at most 1
        {{0, 0, 1}, {0, 0, 3}, 1, 1, {0, 0, 2}},                    // same direction: only the length
        {{0, 0, 1}, {0, 0, 3}, 1, 0, {0, 0, 1}},
        {glm::vec3(0), {1, 0, 0}, 1, 0.5f, {0.5f, 0, 0}},    // zero current moves straight
        {{0, 0, 1}, glm::vec3(0), 1, 0.25f, {0, 0, 0.75f}},  // zero target too
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(
            VecNear(RotateTowards(c.current, c.target, c.maxRadians, c.maxMagnitude), c.expected, 1e-4f));
    }
}

TEST(Math, VectorRotateTowardsTurnsAnOppositeGroundDirectionAboutTheVertical) {
    // Between opposite vectors each perpendicular axis is an equally short way round. The turn has
    // to be about the vertical so that y stays exactly 0, but either side will do, so the checks
    // take the absolute value.
    const glm::vec3 turned = RotateTowards(kZ, -kZ, 90 * kDeg2Rad, 0);
    EXPECT_EQ(turned.y, 0.0f);
    EXPECT_NEAR(std::fabs(turned.x), 1.0f, 1e-6f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-6f);
    const glm::vec3 sideways = RotateTowards(kX, -kX, 90 * kDeg2Rad, 0);
    EXPECT_EQ(sideways.y, 0.0f);
    EXPECT_NEAR(std::fabs(sideways.z), 1.0f, 1e-6f);
}

TEST(Math, VectorMoveLerpAndProject) {
    EXPECT_TRUE(VecNear(MoveTowards(glm::vec3(0), {10, 0, 0}, 3), {3, 0, 0}));
    EXPECT_TRUE(VecNear(MoveTowards(glm::vec3(0), {1, 0, 0}, 3), {1, 0, 0}));  // never overshoots
    EXPECT_TRUE(VecNear(Lerp(glm::vec3(0), {2, 4, 6}, 0.5f), {1, 2, 3}));
    EXPECT_TRUE(VecNear(Lerp(glm::vec3(0), {2, 4, 6}, 1.5f), {2, 4, 6}));
    EXPECT_TRUE(VecNear(LerpUnclamped(glm::vec3(0), {2, 4, 6}, 1.5f), {3, 6, 9}));
    // The normal's length of 5 must not count: only the y part, 2, is taken away. A zero normal
    // names no plane, so the vector comes back whole.
    EXPECT_TRUE(VecNear(ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
    EXPECT_TRUE(VecNear(ProjectOnPlane({1, 2, 3}, glm::vec3(0)), {1, 2, 3}));
}

// ---- Scalars -------------------------------------------------------------------------------

TEST(Math, RoundingTiesGoToEven) {
    // A tie goes to the even neighbour, while the values one float step beside 2.5 and 0.5 are no
    // ties and go to the nearer number. At 8388609 floats are whole numbers, and adding 0.5 would
    // already round to 8388610. Values beyond int stop at its limits, and NaN gives 0.
    struct Case {
        float value;
        int rounded;
    } cases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {-2.5f, -2},
        {-3.5f, -4},
        {0.5f, 0},
        {-0.5f, 0},
        {1.5f, 2},
        {2.4999998f, 2},
        {2.5000002f, 3},
        {0.49999997f, 0},  // floor(x + 0.5) in float would give 1
        {8388609.0f, 8388609},
        {-1.25f, -1},
        {1e10f, std::numeric_limits<int>::max()},
        {-1e10f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt(c.value), c.rounded) << c.value;
        // Leaves out the NaN and out-of-range rows, where the int is a substitute and not the
        // rounded value.
        if (std::isfinite(c.value) && std::fabs(c.value) < 1e9f) {
            EXPECT_EQ(Round(c.value), static_cast<float>(c.rounded)) << c.value;
        }
    }
    // The battlefield's column lookup: 3 / 6 = 0.5 -> 0, 9 / 6 = 1.5 -> 2.
    EXPECT_EQ(RoundToInt(3.0f / 6.0f), 0);
    EXPECT_EQ(RoundToInt(9.0f / 6.0f), 2);
}

TEST(Math, FloorAndCeilToInt) {
    // Negative input tells floor from a cast, which would cut -0.5 to 0.
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    EXPECT_EQ(FloorToInt(2.999f), 2);
    EXPECT_EQ(CeilToInt(-0.5f), 0);
    EXPECT_EQ(CeilToInt(2.001f), 3);
    // Below the int range a plain cast is undefined, so the result has to stop at the minimum.
    EXPECT_EQ(FloorToInt(-3e9f), std::numeric_limits<int>::min());
}

TEST(Math, ScalarHelpers) {
    // DeltaAngle lies above -180 and up to +180, so a half turn reads 180 from either side and 540
    // wraps to the same. LerpAngle does not wrap its result: half of the +20 from 350 gives 360,
    // not 0.
    struct Case {
        const char* what;
        float actual, expected;
    } cases[] = {
        {"Clamp low", Clamp(-1, 0, 10), 0},
        {"Clamp high", Clamp(11.f, 0.f, 10.f), 10},
        {"Clamp01", Clamp01(1.5f), 1},
        {"Lerp clamps", Lerp(2, 4, 2), 4},
        {"LerpUnclamped", LerpUnclamped(2, 4, 2), 6},
        {"InverseLerp", InverseLerp(2, 4, 3), 0.5f},
        {"InverseLerp clamps", InverseLerp(2, 4, 5), 1},
        {"InverseLerp empty", InverseLerp(2, 2, 3), 0},
        {"MoveTowards step", MoveTowards(0, 10, 3), 3},
        {"MoveTowards arrives", MoveTowards(0, 2, 3), 2},
        {"MoveTowards down", MoveTowards(5, -5, 4), 1},
        {"Repeat negative", Repeat(-1, 3), 2},
        {"Repeat over", Repeat(7.5f, 3), 1.5f},
        {"Repeat zero length", Repeat(7.5f, 0), 0},
        {"DeltaAngle across 0", DeltaAngle(10, 350), -20},
        {"DeltaAngle back", DeltaAngle(350, 10), 20},
        {"DeltaAngle half", DeltaAngle(0, 180), 180},
        {"DeltaAngle wraps", DeltaAngle(0, 540), 180},
        {"DeltaAngle minus half", DeltaAngle(0, -180), 180},
        {"LerpAngle shorter way", LerpAngle(350, 10, 0.5f), 360},
        {"Sign zero", Sign(0), 1},
        {"Sign negative", Sign(-0.1f), -1},
    };
    // The label goes into the failure message because a row holds only numbers, not the call that
    // made them.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
    EXPECT_EQ(Clamp(15, 0, 10), 10);
    // Near 1 a float step is about 1.2e-7, so the first pair is one step apart and passes; 1.00001
    // is some 84 steps away.
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    // A tolerance taken only from the size of the values would be 0 here, yet equal numbers must
    // pass.
    EXPECT_TRUE(Approximately(0.0f, 0.0f));
}

// ---- Colour --------------------------------------------------------------------------------

TEST(Math, ColorLerpClampsAndOpaqueByDefault) {
    EXPECT_EQ(Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    // The factor is clamped to 0..1, so 2 and -1 give exactly the end colours, alpha included.
    EXPECT_EQ(Lerp(Color::clear, Color::red, 2.0f), Color::red);
    EXPECT_EQ(Lerp(Color::clear, Color::red, -1.0f), Color::clear);
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    // Without arguments a colour is fully transparent, whereas giving three channels makes it
    // opaque.
    EXPECT_EQ(Color(), Color::clear);
    EXPECT_NE(Color::white, Color::black);
}

}  // namespace
}  // namespace hex
