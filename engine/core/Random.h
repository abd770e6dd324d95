#pragma once

#include <cstdint>

namespace engine {

/// The one process-wide random generator. Its sequence depends only on the seed, on every compiler
/// and platform: the generator (xoshiro128**) and the mappings to ranges are our own.
class Random {
public:
    /// Restarts the sequence from `seed`.
    static void Seed(uint32_t seed);
    /// Uniform float in [a, b], both ends possible.
    static float Range(float a, float b);
    /// Uniform integer in [a, b), upper end excluded; a when b <= a.
    static int Range(int a, int b);
    /// The next raw 32 bits.
    static uint32_t Next();
};

}  // namespace engine
