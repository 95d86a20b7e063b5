/*
 * Checks when a particle system emits, how long its particles live, and how playing, stopping and
 * activation act on it. Make() builds each system switched off, applies the settings and then
 * activates it. The tests then advance time in frames of a sixteenth of a second, so particle
 * counts can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/visual/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace hex {
namespace {

constexpr float kSixteenth = 0.0625f;

class ParticleSystemTest : public hextest::EngineFixture {
  protected:
    // Configured while inactive, then switched on (so playOnAwake sees the settings).
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& configure, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create("fx", parent);
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        configure(*system);
        object->SetActive(true);
        return *system;
    }
};

TEST_F(ParticleSystemTest, EmitIsCappedAndClearEmpties) {
    ParticleSystem& fx = Make([](ParticleSystem& s) {
        s.playOnAwake = false;
        s.maxParticles = 5;
    });
    EXPECT_FALSE(fx.isPlaying());
    fx.Emit(3);
    EXPECT_EQ(fx.particleCount(), 3);
    // Emit works on a system that is not playing. Of the ten asked for only two fit under the cap
    // of 5, and the rest are dropped.
    fx.Emit(10);
    EXPECT_EQ(fx.particleCount(), 5);
    fx.Clear();
    EXPECT_EQ(fx.particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopEndsEmissionWhileLiveParticlesRunOutTheirLifetime) {
    ParticleSystem& fx = Make([](ParticleSystem& s) {
        s.emissionRate = 32.0f;  // two per frame
        s.lifetime = 0.5f;
    });
    EXPECT_TRUE(fx.isPlaying()) << "playOnAwake";
    // 32 per second times 0.0625 s is two a frame, so four frames make eight.
    RunFrames(4, kSixteenth);
    EXPECT_EQ(fx.particleCount(), 8);
    fx.Stop();
    EXPECT_FALSE(fx.isPlaying());
    // A lifetime of 0.5 s is eight frames, and a particle does not age in the frame of its birth.
    // After frame 10 the pairs born in frames 1 and 2 are gone, and those from frames 3 and 4 are
    // left. Two more frames end those too.
    RunFrames(6, kSixteenth);
    EXPECT_EQ(fx.particleCount(), 4) << "the first four have lived 0.5 s, and no new ones came";
    RunFrames(2, kSixteenth);
    EXPECT_EQ(fx.particleCount(), 0);
    EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleSystemTest, TheBurstComesAtTheFirstUpdateWhereTheEffectWasPlaced) {
    ParticleSystem& fx = Make([](ParticleSystem& s) {
        s.burstCount = 4;
        s.emissionRate = 0.0f;
        s.looping = false;
        s.duration = 0.25f;
    });
    // A burst fired on activation would appear at the origin. Waiting for the first Update lets
    // the caller place the object first.
    fx.transform().SetPosition({10, 0, 0});  // placed after being switched on, as a pool does
    RunFrames(1, kSixteenth);
    ASSERT_EQ(fx.particleCount(), 4);
    for (const Particle& p : fx.particles())
        EXPECT_EQ(p.position, glm::vec3(10, 0, 0));
    // The cycle lasts 0.25 s, or four frames; with the one above, five have run, so it is over.
    RunFrames(4, kSixteenth);
    EXPECT_FALSE(fx.isPlaying()) << "a cycle that does not loop ends by itself";
}

TEST_F(ParticleSystemTest, ParticlesFlyFromTheirBirthPlaceInWorldSpace) {
    ParticleSystem& fx = Make([](ParticleSystem& s) {
        s.playOnAwake = false;
        s.startSpeed = 4.0f;
        s.spreadAngle = 0.0f;  // straight up
    });
    fx.Emit(1);
    // Emit has already placed the particle at the origin, so x must stay 0. It then rises for four
    // frames at speed 4: 4 * 0.25 = 1.
    fx.transform().SetPosition({5, 0, 0});  // moving the emitter leaves the particle behind
    RunFrames(4, kSixteenth);
    ASSERT_EQ(fx.particleCount(), 1);
    EXPECT_NEAR(fx.particles()[0].position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(fx.particles()[0].position.y, 1.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, ActivationPlaysDeactivationStopsAndClears) {
    ParticleSystem& fx = Make([](ParticleSystem& s) { s.emissionRate = 32.0f; });
    RunFrames(2, kSixteenth);
    ASSERT_GT(fx.particleCount(), 0);
    // Unlike Stop, which lets live particles run out, deactivation removes them at once, without a
    // frame.
    fx.gameObject().SetActive(false);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.particleCount(), 0);
    fx.gameObject().SetActive(true);
    EXPECT_TRUE(fx.isPlaying());
}

TEST_F(ParticleSystemTest, PlayAndStopReachActiveChildren) {
    auto quiet = [](ParticleSystem& s) { s.playOnAwake = false; };
    ParticleSystem& parent = Make(quiet);
    ParticleSystem& child = Make(quiet, &parent.transform());
    parent.Play();
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_TRUE(child.isPlaying());
    // False limits the stop to this system. The later Stop() still reaches the child, although the
    // parent has already stopped by then.
    parent.Stop(false);
    EXPECT_TRUE(child.isPlaying());
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());
}

}  // namespace
}  // namespace hex
