// Results must not depend on whether the compiler fuses a * b + c into one rounding (clang, and
// GCC 12 outside -ffp-contract=off, do so where the CPU has FMA, as phones have). Clang obeys this
// pragma, placed before the includes so the glm code instantiated here obeys it as well; GCC
// needs -ffp-contract=off from the build.
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace hex {
namespace {

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// splitmix64 spreads any seed, 0 included, over the whole state.
constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr RandomState StateFromSeed(std::uint64_t seed) {
    RandomState state;
    const std::uint64_t low = SplitMix64(seed);
    const std::uint64_t high = SplitMix64(seed);
    state.words = {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
                   static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(high >> 32)};
    if (state.words == std::array<std::uint32_t, 4>{}) state.words[0] = 1;
    return state;
}

bool IsZero(const RandomState& state) {
    return state.words == std::array<std::uint32_t, 4>{};
}

}  // namespace

constinit RandomState Random::state_ = StateFromSeed(Random::kDefaultSeed);

void Random::Seed(std::uint64_t seed) {
    state_ = StateFromSeed(seed);
}

RandomState Random::GetState() {
    return state_;
}

void Random::SetState(const RandomState& state) {
    if (IsZero(state)) {
        Log::Error("Random: refusing an all-zero generator state; using the default seed {}", kDefaultSeed);
        Seed(kDefaultSeed);
        return;
    }
    state_ = state;
}

// xoshiro128** by Blackman and Vigna.
std::uint32_t Random::NextBits() {
    auto& s = state_.words;
    const std::uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

// Lemire's multiply-and-reject: unbiased, and one draw almost always.
int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t product = static_cast<std::uint64_t>(NextBits()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextBits()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float Random::Value() {
    return static_cast<float>(NextBits() >> 8) / 16777215.0f;
}

// (1 - t) * min + t * max gives exactly min at t = 0 and exactly max at t = 1, and cannot
// overflow for finite bounds; the clamp absorbs rounding in between.
float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    const float value = (1.0f - t) * minInclusive + t * maxInclusive;
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

// Rejection keeps the points uniform using only arithmetic (no platform trigonometry). The
// coordinates are drawn in separate statements: argument evaluation order is unspecified.
glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

// Points too near the centre are redrawn so that normalising them stays accurate.
glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        const glm::vec3 p = InsideUnitSphere();
        const float sqrLength = p.x * p.x + p.y * p.y + p.z * p.z;
        if (sqrLength >= 1e-4f) return p / std::sqrt(sqrLength);
    }
}

}  // namespace hex
