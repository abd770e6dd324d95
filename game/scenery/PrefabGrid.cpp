/*
 * Walks a grid cell by cell, x in the outer loop and z in the inner, and draws a candidate per
 * cell from the shared random generator.
 */
#include "game/scenery/PrefabGrid.h"

#include "engine/core/Random.h"
#include "game/scenery/RandomIndex.h"

namespace game {

using engine::Random;
using engine::Vec3;

void PrefabGrid::PickAndSpawn(Vec3 positionToSpawn, engine::Quat rotationToSpawn) {
    // RandomIndex gives 0 for an empty list, which would be out of bounds here.
    if (itemsToPickFrom.empty()) return;
    const engine::Template* item = itemsToPickFrom[RandomIndex(itemsToPickFrom.size())];
    // A null entry leaves a gap in the grid but still uses up its draw.
    if (item) Instantiate(*item, positionToSpawn, rotationToSpawn);
}

void SpawnPrefabGrid::SpawnGrid() {
    // With gridX 2, gridZ 3 and spacing 1, the x and z offsets run (0, 0), (0, 1), (0, 2), (1, 0),
    // (1, 1), (1, 2).
    for (int32_t i = 0; i < gridX; ++i)
        for (int32_t j = 0; j < gridZ; ++j)
            PickAndSpawn(Cell(gridOrigin, i, j), engine::Quat::Identity());
}

void SpawnGridWithRandomizedPosition::SpawnGrid() {
    for (int32_t i = 0; i < gridX; ++i)
        for (int32_t j = 0; j < gridZ; ++j)
            PickAndSpawn(RandomizedPosition(Cell(GetTransform().Position(), i, j)), engine::Quat::Identity());
}

Vec3 SpawnGridWithRandomizedPosition::RandomizedPosition(Vec3 position) const {
    // x, y, z, then the candidate (in PickAndSpawn): the draw order of each cell.
    Vec3 jitter;
    jitter.x = Random::Range(-positionRandomization.x, positionRandomization.x);
    jitter.y = Random::Range(-positionRandomization.y, positionRandomization.y);
    jitter.z = Random::Range(-positionRandomization.z, positionRandomization.z);
    return position + jitter;
}

}  // namespace game
