#pragma once

// The reference runner level the physics benchmarks step: tiles of 100 m laid along +z, each with
// its ground box; trigger volumes (coins, obstacles) spread along five lanes; kinematic movers
// (traffic) sliding across the side lanes; spinners whose arms sweep across the middle lane; and
// one fast dynamic body (the player's boat) running down the middle with a trigger collider.
// `scale` multiplies everything but the body: 1 gives 14 tiles, 240 triggers, 24 movers and 12
// spinners (291 objects); 10 gives ten times as many.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Vec.h"

namespace physics_bench {

constexpr float kStep = 0.02f;
constexpr float kRunSpeed = 36;  // world units per second, 0.72 per step
constexpr float kTileLength = 100;
constexpr float kMoverReach = 2.5f;   // side to side, about the mover's lane
constexpr float kMoverRate = 2;       // radians per second
constexpr float kSpinDegrees = 1.8f;  // per step
const engine::Vec3 kBodyStart{0, 1.2f, 0};
const engine::Vec3 kBodySize{1.8f, 1.2f, 4};
const engine::Vec3 kArmSize{8, 1, 0.9f};
const engine::Vec3 kArmCenter{4, 0, 0};  // the arm sticks out from its pivot along +x

struct BoxPlace {
    engine::Vec3 center, size;
};

struct Mover {
    engine::Vec3 lane;  // the middle of its slide
    engine::Vec3 size;
    float phase;
};

struct Spinner {
    engine::Vec3 pivot;
    float startDegrees;
};

struct RunnerLevel {
    float length = 0;
    std::vector<BoxPlace> grounds;
    std::vector<BoxPlace> triggers;
    std::vector<Mover> movers;
    std::vector<Spinner> spinners;

    size_t ObjectCount() const {
        return grounds.size() + triggers.size() + movers.size() + spinners.size() + 1;
    }
};

RunnerLevel MakeRunnerLevel(int scale);

/// Where a mover stands at `seconds`.
inline engine::Vec3 MoverAt(const Mover& mover, float seconds) {
    return mover.lane + engine::Vec3{kMoverReach * std::sin(kMoverRate * seconds + mover.phase), 0, 0};
}

}  // namespace physics_bench

namespace physics_bench {

/// One way of stepping the level: through the engine, or with Bullet alone.
class LevelRun {
public:
    virtual ~LevelRun() = default;
    /// One fixed step, with the movers, spinners and the body driven as game code drives them.
    virtual void Step() = 0;
    /// Trigger overlaps seen so far (one per pair and step), a check that both runs do the same work.
    virtual long Overlaps() const = 0;
};

std::unique_ptr<LevelRun> MakeEngineRun(const RunnerLevel& level);
std::unique_ptr<LevelRun> MakeBareRun(const RunnerLevel& level);

}  // namespace physics_bench
