/*
 * Fixes the exact output of the random generator and checks that the draws built on it stay in
 * bounds, reach all parts of their range and can be repeated. The generator is one state shared by
 * the whole process, so the fixture saves it before each test and puts it back afterwards. Range
 * ends that random draws would hardly ever hit are reached by working backwards to a state whose
 * next output has chosen bits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace hex {
namespace {

// Leaves the process-wide generator as the test found it.
class RandomTest : public ::testing::Test {
  protected:
    void SetUp() override { saved_ = Random::GetState(); }
    void TearDown() override { Random::SetState(saved_); }

  private:
    RandomState saved_;
};

// Undoes a left rotation by the same k, which must be 1 to 31: with 0 the second shift would be by
// 32, which is undefined.
constexpr std::uint32_t RotateRight(std::uint32_t x, int k) {
    return (x >> k) | (x << (32 - k));
}

constexpr std::uint32_t InverseMod2To32(std::uint32_t odd) {
    // An odd number is its own inverse in the low 3 bits, as its square is 1 mod 8. The rounds
    // raise that to 6, 12, 24 and 48 bits, so five cover all 32. An even number has no inverse.
    std::uint32_t inverse = odd;  // Newton's iteration doubles the correct low bits each round
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - odd * inverse;
    return inverse;
}

// A state whose next draw yields exactly these bits (xoshiro128** outputs rotl(s1 * 5, 7) * 9).
RandomState StateYielding(std::uint32_t bits) {
    // Undoes the output formula from the outside in: divide by 9, rotate right by 7, divide by 5,
    // each exact modulo 2^32. The other three words do not affect this output, and being non-zero
    // they keep the state valid when s1 comes out as 0.
    const std::uint32_t s1 = RotateRight(bits * InverseMod2To32(9), 7) * InverseMod2To32(5);
    return RandomState{{0x12345678u, s1, 0x9abcdef0u, 0x0fedcba9u}};
}

// Kept first: gtest runs a file's tests in order, and ctest runs each in a fresh process.
TEST_F(RandomTest, UnseededRunsStartFromTheDefaultSeed) {
    const RandomState initial = Random::GetState();
    Random::Seed(Random::kDefaultSeed);
    EXPECT_EQ(Random::GetState(), initial);
}

TEST_F(RandomTest, TheGeneratorIsXoshiro128StarStar) {
    // Hand-checked outputs for the state {1, 2, 3, 4}; these fix the stream on every platform.
    Random::SetState(RandomState{{1, 2, 3, 4}});
    // Only s1 = 2 counts: 2 * 5 = 10, rotated left by 7 is 1280, times 9 is 11520. The step then
    // makes s1 = 2 ^ (3 ^ 1) = 0, hence the 0 that follows.
    EXPECT_EQ(Random::NextBits(), 11520u);
    EXPECT_EQ(Random::NextBits(), 0u);
    EXPECT_EQ(Random::NextBits(), 5927040u);
}

TEST_F(RandomTest, ASeedRepeatsTheWholeSequence) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Range(-5.0f, 5.0f));
            values.push_back(Random::InsideUnitCircle().y);
            values.push_back(Random::OnUnitSphere().z);
        }
        return values;
    };
    Random::Seed(42);
    const std::vector<float> first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, GetAndSetStateResumeTheSequence) {
    Random::Seed(7);
    // Moves off the seed's starting state, so that the mark lies in the middle of a sequence.
    Random::NextBits();
    const RandomState mark = Random::GetState();
    const std::uint32_t a = Random::NextBits(), b = Random::NextBits();
    Random::SetState(mark);
    EXPECT_EQ(Random::NextBits(), a);
    EXPECT_EQ(Random::NextBits(), b);
}

TEST_F(RandomTest, AnAllZeroStateIsRefused) {
    LogCapture capture;
    // From all zeros the generator's shifts, xors and rotations give only zeros, so it would be
    // stuck there for good.
    Random::SetState(RandomState{});
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "all-zero"));
    EXPECT_NE(Random::GetState(), RandomState{});
    EXPECT_NE(Random::NextBits(), Random::NextBits());
}

TEST_F(RandomTest, IntegerRangeCoversEveryValueButTheUpperBound) {
    Random::Seed(1);
    struct Case {
        int min, max;
    } cases[] = {{0, 5}, {-3, 3}, {10, 11}, {-7, -2}};
    for (const Case& c : cases) {
        std::set<int> seen;
        // At most 6 values share 2000 draws, so missing one by chance is out of the question, and
        // the fixed seed repeats the same draws on each run.
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
}

TEST_F(RandomTest, IntegerRangeIsEvenAcrossTheValues) {
    Random::Seed(2);
    int counts[3] = {};
    for (int i = 0; i < 30000; ++i)
        ++counts[Random::Range(0, 3)];
    // Chance alone spreads each count by about 82, the square root of 30000 * 1/3 * 2/3, so 500
    // lets that pass but not a real bias.
    for (int count : counts)
        EXPECT_NEAR(count, 10000, 500);
}

TEST_F(RandomTest, IntegerRangeSpanningAllIntsStaysInBounds) {
    Random::Seed(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, which overflows int and has to be worked out unsigned.
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(RandomTest, IntegerRangeExtremesMapToTheEnds) {
    // All bits set must give 9, the last value below the excluded 10.
    Random::SetState(StateYielding(0xFFFFFFFFu));
    EXPECT_EQ(Random::Range(0, 10), 9);
    Random::SetState(StateYielding(0));
    EXPECT_EQ(Random::Range(-4, 12), -4);  // a power-of-two span never rejects a draw
}

TEST_F(RandomTest, EmptyOrReversedIntegerRangeGivesTheMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-1, -9), -1);
}

TEST_F(RandomTest, FloatDrawsIncludeBothEnds) {
    Random::SetState(StateYielding(0xFFFFFFFFu));
    EXPECT_EQ(Random::Value(), 1.0f);
    // Each draw moves the state on, so it is set again before the next one.
    Random::SetState(StateYielding(0xFFFFFFFFu));
    // Compared exactly because min + (max - min) in floats can miss max by a rounding step.
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.3f);
    Random::SetState(StateYielding(0xFFFFFFFFu));
    EXPECT_EQ(Random::Range(-1.5f, 7.25f), 7.25f);
    Random::SetState(StateYielding(0));
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::SetState(StateYielding(0));
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.1f);
}

TEST_F(RandomTest, FloatDrawsStayInBounds) {
    Random::Seed(4);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Value();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = Random::Range(2.0f, 3.0f);
        ASSERT_TRUE(r >= 2.0f && r <= 3.0f) << r;
        // Reversed float bounds still give a value between them, whereas the integer overload
        // returns its first argument.
        const float reversed = Random::Range(3.0f, 2.0f);
        ASSERT_TRUE(reversed >= 2.0f && reversed <= 3.0f) << reversed;
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    // The chance that 5000 even draws all miss the lowest hundredth is about 1e-22.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(Random::Range(4.5f, 4.5f), 4.5f);
}

TEST_F(RandomTest, PointsLieInOrOnTheUnitShapesInEveryDirection) {
    Random::Seed(5);
    // Starts the wrong way round so that the first points replace both.
    glm::vec3 lowest(1), highest(-1);
    for (int i = 0; i < 2000; ++i) {
        const glm::vec2 c = Random::InsideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        const glm::vec3 s = Random::InsideUnitSphere();
        ASSERT_LE(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f);
        const glm::vec3 o = Random::OnUnitSphere();
        ASSERT_NEAR(std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z), 1.0f, 1e-6f);
        lowest = glm::min(lowest, glm::min(s, o));
        highest = glm::max(highest, glm::max(s, o));
        lowest.x = std::min(lowest.x, c.x);
        highest.y = std::max(highest.y, c.y);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(lowest[i], -0.9f);
        EXPECT_GT(highest[i], 0.9f);
    }
}

}  // namespace
}  // namespace hex
