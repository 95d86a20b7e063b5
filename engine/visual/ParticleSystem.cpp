/*
 * Simulates particles on the CPU: each Update moves and ages the live ones, then emits new ones
 * while the system is playing. Play, Stop and Clear can act on the active systems below this
 * object as well. Emission goes through Emit, which enforces the particle cap, while fractional
 * particles are carried between frames in emitDebt_. Settings read from a template are repaired in
 * OnFieldsRead, but code can set them later, so the simulation clamps several of them again.
 */
#include "engine/visual/ParticleSystem.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/loop/Time.h"

namespace hex {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;

// The isfinite test refuses infinity, which would pass the comparison alone, as well as NaN.
bool IsNonNegative(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

// Mixes an instance id into a non-zero generator state.
std::uint32_t SeedFrom(std::int32_t id) {
    std::uint32_t x = static_cast<std::uint32_t>(id) * 0x9E3779B9u + 0x7F4A7C15u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    // Zero must not get through: the xorshift in NextUnit maps zero to zero and would return 0
    // forever.
    return x ? x : 1u;
}

template <class T>
void Repair(std::string_view source, const char* field, T& value, bool ok, T fallback, const char* rule) {
    if (ok) return;
    Log::Error("Template {}: ParticleSystem {} {}, got {}; {} is used", source, field, rule, value, fallback);
    value = fallback;
}

}  // namespace

// Copies the settings and leaves out the run state, so a clone starts with no particles and not
// playing. A new setting must be added to this list, or clones will lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      duration(other.duration),
      looping(other.looping),
      playOnAwake(other.playOnAwake),
      emissionRate(other.emissionRate),
      burstCount(other.burstCount),
      lifetime(other.lifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      endColor(other.endColor),
      gravity(other.gravity),
      spreadAngle(other.spreadAngle),
      maxParticles(other.maxParticles),
      unscaledTime(other.unscaledTime) {}

// Calls f on this system first, then depth-first on those of the descendants. An inactive child is
// skipped with its whole subtree, and other systems on this same object are not visited.
template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) return;
    // Walks the hierarchy without collecting it: a hook may call this every frame.
    struct Walk {
        static void Children(Transform& t, F& f) {
            for (Transform* child : t.children()) {
                GameObject& object = child->gameObject();
                if (!object.activeInHierarchy()) continue;
                for (const auto& c : object.components()) {
                    if (auto* system = dynamic_cast<ParticleSystem*>(c.get())) f(*system);
                }
                Children(*child, f);
            }
        }
    };
    Walk::Children(transform(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

// Without clear, live particles fly on until they expire, because Update integrates them whether
// or not the system is playing.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachSystem(withChildren, [clear](ParticleSystem& s) {
        s.playing_ = false;
        s.burstPending_ = false;
        if (clear) s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::PlaySelf() {
    // Playing an already playing system changes nothing; the cycle is not restarted and no second
    // burst is queued.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    burstPending_ = burstCount > 0;
}

void ParticleSystem::Emit(int count) {
    const int cap = std::clamp(maxParticles, 0, kMaxParticlesLimit);
    // Reserving the full cap once avoids reallocation while particles are added.
    if (particles_.capacity() < static_cast<std::size_t>(cap)) particles_.reserve(cap);
    // With a cap of 256 and 250 live particles, a request for 10 yields 6. The difference is zero
    // or negative when the system is full, and the next line returns.
    count = std::min(count, cap - particleCount());
    if (count <= 0) return;
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = rotation * RandomDirection() * startSpeed;
        p.lifetime = std::max(lifetime, 0.0f);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Fields(FieldVisitor& v) {
    v("duration", duration);
    v("looping", looping);
    v("playOnAwake", playOnAwake);
    v("emissionRate", emissionRate);
    v("burstCount", burstCount);
    v("lifetime", lifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startColor", startColor);
    v("endColor", endColor);
    v("gravity", gravity);
    v("spreadAngle", spreadAngle);
    v("maxParticles", maxParticles);
    v("unscaledTime", unscaledTime);
}

void ParticleSystem::OnFieldsRead(std::string_view source) {
    // Zero is refused too, because the duration is the divisor when a looping cycle wraps.
    Repair(source, "duration", duration, IsNonNegative(duration) && duration > 0.0f, 1.0f,
           "must be seconds > 0");
    Repair(source, "emissionRate", emissionRate, IsNonNegative(emissionRate), 0.0f, "must be >= 0");
    Repair(source, "burstCount", burstCount, burstCount >= 0, 0, "must be >= 0");
    Repair(source, "lifetime", lifetime, IsNonNegative(lifetime), 1.0f, "must be seconds >= 0");
    Repair(source, "startSpeed", startSpeed, std::isfinite(startSpeed), 0.0f, "must be finite");
    Repair(source, "startSize", startSize, IsNonNegative(startSize), 1.0f, "must be >= 0");
    Repair(source, "gravity", gravity, std::isfinite(gravity), 0.0f, "must be finite");
    Repair(source, "spreadAngle", spreadAngle, IsNonNegative(spreadAngle) && spreadAngle <= 180.0f, 25.0f,
           "must lie in [0, 180] degrees");
    Repair(source, "maxParticles", maxParticles, maxParticles >= 0 && maxParticles <= kMaxParticlesLimit, 256,
           "must lie in [0, 10000]");
}

void ParticleSystem::Awake() {
    rng_ = SeedFrom(GetInstanceID());
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

// Clearing playing_ here lets PlaySelf start a fresh cycle on the next enable, as it returns early
// while the flag is set.
void ParticleSystem::OnDisable() {
    playing_ = false;
    burstPending_ = false;
    particles_.clear();
}

void ParticleSystem::Update() {
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Integrating before emitting means that new particles are first drawn at their origin with
    // age 0, and not already moved by a frame.
    Integrate(dt);
    if (playing_) Advance(dt);
}

// Emission of one frame: the pending burst, then the rate, then the end of the cycle.
void ParticleSystem::Advance(float dt) {
    if (burstPending_) {
        burstPending_ = false;
        Emit(burstCount);
    }
    const float cycle = duration > 0.0f && std::isfinite(duration) ? duration : 1.0f;
    // A one-shot system emits only for what is left of its cycle: at 0.95 of 1 second, a 0.1
    // second frame counts as 0.05.
    const float emitting = looping ? dt : std::clamp(cycle - cycleTime_, 0.0f, dt);
    // At 10 per second and 0.016 second frames the debt grows by 0.16; the seventh frame reaches
    // 1.12, emits one particle and keeps 0.12. Without the carry, such a rate would never emit.
    emitDebt_ += std::max(emissionRate, 0.0f) * emitting;
    if (emitDebt_ >= 1.0f) {
        const float whole = std::floor(emitDebt_);
        emitDebt_ -= whole;
        // The limit is applied before the cast, since converting a float too large for int is
        // undefined. Particles refused by the cap are dropped, not owed, as the debt has already
        // been reduced.
        Emit(static_cast<int>(std::min(whole, static_cast<float>(kMaxParticlesLimit))));
    }
    cycleTime_ += dt;
    if (cycleTime_ < cycle) return;
    if (looping) {
        // Keeping the remainder holds the rhythm steady: 1.03 in a 1 second cycle goes on from
        // 0.03. A frame that spans several cycles still queues one burst.
        cycleTime_ = std::fmod(cycleTime_, cycle);
        burstPending_ = burstCount > 0;
    } else {
        playing_ = false;
    }
}

void ParticleSystem::Integrate(float dt) {
    const glm::vec3 fall(0.0f, -gravity * kGravity * dt, 0.0f);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Overwriting with the last particle removes this one without shifting the rest. The
            // index stays put so that the moved particle gets its own step this frame.
            p = particles_.back();  // order does not matter to the renderer
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so this frame's gravity already affects the movement.
        p.velocity += fall;
        p.position += p.velocity * dt;
        ++i;
    }
}

// A unit vector in the cone around +y, uniform over the cap.
glm::vec3 ParticleSystem::RandomDirection() {
    const float cosMax = std::cos(Clamp(spreadAngle, 0.0f, 180.0f) * kDeg2Rad);
    // Equal steps in height cover equal areas of a sphere, so a uniform y spreads directions
    // evenly. An angle of 0 gives y = 1, straight up; 90 covers the upper half and 180 the whole
    // sphere.
    const float y = 1.0f - NextUnit() * (1.0f - cosMax);
    // Rounding could push the value just below zero, and its square root would be NaN.
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    const float angle = NextUnit() * kTwoPi;
    return {ring * std::cos(angle), y, ring * std::sin(angle)};
}

// xorshift32 mapped to [0, 1).
float ParticleSystem::NextUnit() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, and 16777216 is 2^24, so the largest result is 16777215
    // / 16777216, still below 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

}  // namespace hex
