/*
 * Emits particles in timed bursts and at a steady rate, then moves, ages and removes them. Each
 * frame runs Simulate, which emits while a cycle is playing and afterwards advances every
 * particle, new ones included. Play starts a cycle by resetting the clock, the burst flags and the
 * random state that NextFloat advances. Stop only ends emission, so living particles play out,
 * while Clear, also run on disabling, drops them at once.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Quat.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

int ToCount(float value) {
    // Burst counts are stored as floats in a Vec3, so they are rounded and kept from going
    // negative: 2.6 gives 3, -4 gives 0.
    return std::max(0, static_cast<int>(std::lround(value)));
}

}  // namespace

void ParticleSystem::Describe(Schema<ParticleSystem>& schema) {
    schema.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("speed", &ParticleSystem::speed)
        .Field("size", &ParticleSystem::size)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("spread", &ParticleSystem::spread)
        .Field("colors", &ParticleSystem::colors)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("round", &ParticleSystem::round)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Range(0, kMaxParticles)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop);
}

// Particles still alive are kept, so playing again lays a new cycle over the old one.
void ParticleSystem::Play() {
    // SplitMix64 seeded from the shared generator: one draw per play keeps runs reproducible.
    state = (uint64_t(Random::Next()) << 32) | Random::Next();
    time = 0;
    rateCarry = 0;
    burstDone.assign(bursts.size(), false);
    emitting = true;
}

void ParticleSystem::Stop() {
    emitting = false;
}

void ParticleSystem::Clear() {
    emitting = false;
    particles.clear();
}

ParticleBurst ParticleSystem::GetBurst(size_t index) const {
    if (index >= bursts.size()) return {};
    const Vec3& b = bursts[index];
    return {b.x, ToCount(b.y), ToCount(b.z)};
}

void ParticleSystem::SetBurst(size_t index, ParticleBurst burst) {
    // Gaps are filled with bursts of zero particles: setting index 2 of an empty list adds two
    // that emit nothing.
    if (index >= bursts.size()) bursts.resize(index + 1, Vec3{0, 0, 0});
    bursts[index] = {burst.time, static_cast<float>(burst.minCount), static_cast<float>(burst.maxCount)};
}

Color ParticleSystem::ParticleColor(const Particle& particle) const {
    Color shown = particle.color;
    if (fadeOut && particle.lifetime > 0) {
        float left = 1 - particle.age / particle.lifetime;
        // Alpha stays full until the last third of the life, then falls to zero: at age 2.5 of 3,
        // left is 1/6 and alpha is halved.
        shown.a *= Clamp01(left * 3);
    }
    return shown;
}

void ParticleSystem::Enabled() {
    if (playOnAwake) Play();
}

void ParticleSystem::Disabled() {
    Clear();
}

void ParticleSystem::Frame() {
    Simulate(FrameTime());
}

float ParticleSystem::NextFloat(float low, float high) {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift leaves 24 bits, as many as a float holds exactly, so the result cannot round up to
    // 1.
    float unit = static_cast<float>(z >> 40) / static_cast<float>(1 << 24);  // [0, 1)
    // A range given backwards works as if its ends were in order.
    if (high < low) std::swap(low, high);
    return low + (high - low) * unit;
}

void ParticleSystem::Emit(int count) {
    const Transform& transform = GetTransform();
    Vec3 origin = transform.Position();
    Quat rotation = transform.Rotation();
    // Drawing the cosine evenly between this and 1 covers the cap evenly by area; drawing the
    // angle evenly would crowd the axis. A spread of 90 gives a half sphere, 180 a full one.
    float cosSpread = std::cos(Clamp(spread, 0, 180) * kDegToRad);
    for (int i = 0; i < count && static_cast<int32_t>(particles.size()) < maxParticles; ++i) {
        // A direction uniform over the cap within `spread` of the up axis.
        float cosAngle = NextFloat(cosSpread, 1);
        // Rounding could make the difference slightly negative, and its root NaN.
        float sinAngle = std::sqrt(std::max(0.0f, 1 - cosAngle * cosAngle));
        float around = NextFloat(0, 2 * kPi);
        Vec3 local{sinAngle * std::cos(around), cosAngle, sinAngle * std::sin(around)};
        Particle particle;
        // Position and direction are taken from the transform once, here; Simulate never reads it
        // again, so moving the object leaves earlier particles on their own paths.
        particle.position = origin;
        particle.velocity = rotation * local * NextFloat(speed.x, speed.y);
        particle.lifetime = std::max(0.01f, NextFloat(lifetime.x, lifetime.y));
        particle.size = NextFloat(size.x, size.y);
        particle.spin = NextFloat(0, 360);
        size_t pick = colors.empty()
                          ? 0
                          : std::min(colors.size() - 1,
                                     static_cast<size_t>(NextFloat(0, static_cast<float>(colors.size()))));
        particle.color = colors.empty() ? Color::White() : colors[pick];
        particles.push_back(particle);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0) seconds = 0;
    if (emitting) {
        // The burst list may change during play; added bursts start as not yet fired.
        if (burstDone.size() != bursts.size()) burstDone.resize(bursts.size(), false);
        float end = time + seconds;
        for (size_t i = 0; i < bursts.size(); ++i) {
            ParticleBurst burst = GetBurst(i);
            // A burst is due once its time lies within [cycle start, end of this step].
            if (burstDone[i] || burst.time > end) continue;
            burstDone[i] = true;
            int low = std::min(burst.minCount, burst.maxCount),
                high = std::max(burst.minCount, burst.maxCount);
            // The + 1 makes the upper count reachable: for 2 to 4 the draw lies in [0, 3),
            // truncates to 0, 1 or 2, and gives 2, 3 or 4.
            int count = low + static_cast<int>(NextFloat(0, static_cast<float>(high - low + 1)));
            Emit(std::min(count, high));
        }
        // The fraction carries over, so low rates still emit: at 30 per second and steps of 0.05
        // s, 1.5 emits one and keeps 0.5, and the next step emits two.
        rateCarry += std::max(0.0f, rateOverTime) * seconds;
        int steady = static_cast<int>(rateCarry);
        rateCarry -= static_cast<float>(steady);
        Emit(steady);
        time = end;
        if (time >= duration) {
            if (loop && duration > 0) {
                // The overshoot is kept so that cycles do not drift: with a duration of 5,
                // reaching 5.2 restarts at 0.2. Bursts timed before 0.2 still fire, on the next
                // step.
                time = std::fmod(time, duration);
                burstDone.assign(bursts.size(), false);
            } else {
                // A duration of 0 also ends here even when looping, which keeps fmod from dividing
                // by zero.
                emitting = false;
            }
        }
    }
    Vec3 fall{0, -kGravity * gravity * seconds, 0};
    for (Particle& particle : particles) {
        particle.age += seconds;
        // Velocity changes before position, so a particle moves by its speed at the end of the
        // step.
        particle.velocity += fall;
        particle.position += particle.velocity * seconds;
        particle.spin += 360 * seconds;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
