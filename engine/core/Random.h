#pragma once
// The process-wide random generator. One seed fixes every draw of a run, on every compiler and
// platform: the generator (xoshiro128**) and every mapping to ranges are written here in plain
// integer and IEEE arithmetic instead of relying on a standard library's distributions.
// Not thread-safe: the game draws from the main thread only.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>

namespace hex {

struct RandomState {
    std::array<std::uint32_t, 4> words{};
    friend bool operator==(const RandomState&, const RandomState&) = default;
};

class Random {
  public:
    // The seed in effect until Seed is called, so unseeded runs repeat too.
    static constexpr std::uint64_t kDefaultSeed = 1;

    static void Seed(std::uint64_t seed);
    static RandomState GetState();
    // An all-zero state would only ever yield zeros; it is refused (logged) and the default
    // seed is used instead.
    static void SetState(const RandomState& state);

    // The next 32 raw bits.
    static std::uint32_t NextBits();
    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive]; both ends can come up. The bounds may be given in
    // either order.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included (24 bits of resolution).
    static float Value();
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();

  private:
    static RandomState state_;
};

}  // namespace hex
