#pragma once
// Stands in for an authored particle effect: particles are born at the transform's world
// position, fly out in a cone around its up axis, fall with gravity and die after their lifetime.
// The renderer draws particles() as camera-facing quads.
//
// Life: Play starts a cycle of `duration` seconds that emits `emissionRate` particles per second
// and `burstCount` at once at the start of each cycle (the burst waits for the next Update, so an
// effect placed after it was switched on bursts at its new place); `looping` repeats the cycle.
// Stop ends the emission; the particles alive live out their lifetime (Stop(true, true) clears
// them too). A non-looping system stops by itself after its cycle. With playOnAwake (the default)
// every activation plays it; deactivation stops and clears it, so a pooled effect comes back
// fresh. Play, Stop and Clear also reach the particle systems of active children by default.
//
// Cosmetic randomness comes from the system's own generator (seeded from its instance id), not
// from the game's: effects never change what the game draws next.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/visual/Particle.h"

namespace hex {

class ParticleSystem final : public Component {
    HEX_COMPONENT(ParticleSystem)

  public:
    // No template may ask for more than this many live particles per system.
    static constexpr int kMaxParticlesLimit = 10000;

    ParticleSystem() = default;
    // A copy takes the settings only: a clone starts stopped, empty, with its own generator.
    ParticleSystem(const ParticleSystem& other);

    // Settings (template fields of the same names).
    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 10.0f;  // per second
    int burstCount = 0;          // at the start of each cycle
    float lifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
    Color endColor = Color::white;  // the renderer blends toward it over a particle's life
    float gravity = 0.0f;           // multiples of 9.81 m/s^2 downward
    float spreadAngle = 25.0f;      // half angle of the cone, degrees
    int maxParticles = 256;
    bool unscaledTime = false;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits count particles now, playing or not (up to maxParticles).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return cycleTime_; }

    void Fields(FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    template <class F>
    void ForEachSystem(bool withChildren, F&& f);
    void PlaySelf();
    void Advance(float dt);
    void Integrate(float dt);
    glm::vec3 RandomDirection();
    float NextUnit();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool burstPending_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;  // fractional particles owed by the rate
    std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace hex
