#pragma once

// The reference runner level that the engine's frame cost is compared against (the same level is
// stepped by a bare-Bullet peer): 100 m track tiles along +z, and on every tile but the first and
// the last ten obstacle triggers, ten coin triggers, two traffic boxes and one spinner, placed by
// a 32-bit LCG in a fixed draw order so that both programs put every object at the same place.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace reference_bench {

constexpr double kTileWidth = 12, kTileLength = 100, kTrackStartZ = -17;
constexpr int kObstaclesPerTile = 10, kCoinsPerTile = 10, kTrafficPerTile = 2;
constexpr uint32_t kSeed = 12345;

/// s = s * 1664525 + 1013904223 (mod 2^32), read as a fraction of 2^32.
struct Lcg {
    uint32_t s;
    double Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<double>(s) / 4294967296.0;
    }
};

/// The level as a scene file: tiles, triggers (tagged "Obstacle" or "Coin"), movers and the player.
nlohmann::json MakeReferenceScene(int tiles, uint32_t seed = kSeed);

/// Where the track ends, past which the player falls.
inline double TrackEnd(int tiles) {
    return kTrackStartZ + kTileLength * tiles;
}

}  // namespace reference_bench
