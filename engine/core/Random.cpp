#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

struct State {
    uint32_t s[4];
};

uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

State Seeded(uint32_t seed) {
    uint64_t x = seed;
    State state{};
    for (uint32_t& word : state.s)
        word = SplitMix(x);
    return state;
}

State& Generator() {
    // Unseeded runs differ from one launch to the next, so every replay lays a new track.
    static State state = Seeded(std::random_device{}());
    return state;
}

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::Seed(uint32_t seed) {
    Generator() = Seeded(seed);
}

uint32_t Random::Next() {
    uint32_t* s = Generator().s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::Range(float a, float b) {
    // 24 bits over 2^24 − 1 steps reach both 0 and 1 exactly, so both ends are possible.
    constexpr float kSteps = 16777215.0f;
    float unit = static_cast<float>(Next() >> 8) / kSteps;
    return a + (b - a) * unit;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps every integer equally likely: drop the top partial copy of the range.
    uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span;
    uint32_t draw;
    do
        draw = Next();
    while (draw > limit);
    return static_cast<int>(static_cast<int64_t>(a) + draw % span);
}

}  // namespace engine
