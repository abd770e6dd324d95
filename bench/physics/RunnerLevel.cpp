/*
 * Lays out the level by plain arithmetic from the scale, with nothing random, so the engine run
 * and the Bullet run step identical levels.
 */
#include "bench/physics/RunnerLevel.h"

namespace physics_bench {

RunnerLevel MakeRunnerLevel(int scale) {
    RunnerLevel level;
    int tiles = 14 * scale, triggers = 240 * scale, movers = 24 * scale, spinners = 12 * scale;
    level.length = kTileLength * static_cast<float>(tiles);
    for (int i = 0; i < tiles; ++i)
        level.grounds.push_back(
            {{0, -0.5f, kTileLength * (static_cast<float>(i) + 0.5f)}, {20, 1, kTileLength}});
    const float lanes[5] = {-4, -2, 0, 2, 4};
    // At scale 1 this is 1390 / 240, about 5.79 units. Triggers run from z = 5 to about 1389,
    // taking the five lanes in turn, so neighbours in one lane are about 29 units apart.
    float spacing = (level.length - 10) / static_cast<float>(triggers);
    for (int k = 0; k < triggers; ++k)
        level.triggers.push_back({{lanes[k % 5], 1.2f, 5 + spacing * static_cast<float>(k)}, {1, 1, 1}});
    for (int j = 0; j < movers; ++j)
        level.movers.push_back(
            {{3, 1.2f, level.length * (static_cast<float>(j) + 0.5f) / static_cast<float>(movers)},
             {2, 1, 4},
             0.7f * static_cast<float>(j)});
    for (int j = 0; j < spinners; ++j)
        level.spinners.push_back(
            {{-6, 1.2f, level.length * (static_cast<float>(j) + 0.25f) / static_cast<float>(spinners)},
             37.0f * static_cast<float>(j)});
    return level;
}

}  // namespace physics_bench
