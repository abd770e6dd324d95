#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace engine {

/// A burst of particles `time` seconds into the effect: a count drawn from [minCount, maxCount].
struct ParticleBurst {
    float time = 0;
    int minCount = 0;
    int maxCount = 0;
};

/// One live particle, in world space.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    Color color;
    float size = 0;
    float age = 0;
    float lifetime = 0;
    float spin = 0;  ///< degrees, for confetti flutter
};

/// A particle effect: bursts and a steady rate of small coloured quads flung from the object,
/// pulled by gravity, fading out at the end of their life — confetti, explosions, coin bursts.
/// Plays when shown (with `playOnAwake`), so hiding and showing the object restarts it. The
/// simulation runs in Frame() on game time and draws from a generator of its own, seeded from the
/// engine's Random at each Play(): the same seed gives the same particles, and effects never
/// change the game's own random sequence beyond that one draw.
class ParticleSystem : public Behaviour {
public:
    bool playOnAwake = true;
    bool loop = false;
    float duration = 1;  ///< seconds of one emission cycle
    /// Bursts as [time, minCount, maxCount]; "the first burst" is element 0.
    std::vector<Vec3> bursts{{0, 30, 30}};
    float rateOverTime = 0;                   ///< particles per second while emitting
    Vec2 lifetime{1, 1.5f};                   ///< seconds, [min, max]
    Vec2 speed{3, 6};                         ///< world units per second, [min, max]
    Vec2 size{0.15f, 0.25f};                  ///< world units, [min, max]
    float gravity = 1;                        ///< multiples of 9.81 m/s² downward
    float spread = 180;                       ///< degrees from the object's up axis; 180 throws all round
    std::vector<Color> colors{{1, 1, 1, 1}};  ///< each particle takes one at random
    bool fadeOut = true;                      ///< alpha falls to 0 over the last third of a life
    bool round = false;                       ///< discs (sparks, smoke) instead of tumbling paper squares
    int32_t maxParticles = 1000;
    /// The most `maxParticles` content may ask for.
    static constexpr int32_t kMaxParticles = 10000;

    static void Describe(Schema<ParticleSystem>& schema);

    /// Starts (or restarts) the effect from time 0; live particles stay.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Stops and removes every particle.
    void Clear();
    bool IsEmitting() const { return emitting; }
    /// Emitting, or particles still alive.
    bool IsAlive() const { return emitting || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    /// The colour `particle` shows now (faded near the end of its life with `fadeOut`).
    Color ParticleColor(const Particle& particle) const;

    /// Burst `index` (0 is the first); a default burst when there is none.
    ParticleBurst GetBurst(size_t index) const;
    /// Sets burst `index`, adding empty bursts up to it when needed.
    void SetBurst(size_t index, ParticleBurst burst);

    /// Advances the effect by `seconds`: emits what is due, moves and ages the particles.
    void Simulate(float seconds);

protected:
    void Enabled() override;
    void Disabled() override;
    void Frame() override;

private:
    float NextFloat(float low, float high);
    void Emit(int count);

    std::vector<Particle> particles;
    float time = 0;       // seconds into the current cycle
    float rateCarry = 0;  // fractional particles owed by rateOverTime
    std::vector<bool> burstDone;
    bool emitting = false;
    uint64_t state = 0;  // the effect's own generator
};

}  // namespace engine
