#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/content/Template.h"
#include "engine/math/Quat.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// What the two grid spawners share: the cells, the candidates and the pick for each cell.
class PrefabGrid : public engine::Behaviour {
public:
    std::vector<const engine::Template*> itemsToPickFrom;
    /// The most cells content may ask for along each side: 10000 objects in all (a side below one
    /// lays none).
    static constexpr int32_t kMaxGridSide = 100;
    int32_t gridX = 0;
    int32_t gridZ = 0;
    float gridSpacingOffset = 1;
    engine::Vec3 gridOrigin;

    template <class T>
    static void DescribeGrid(engine::Schema<T>& schema) {
        schema.Field("itemsToPickFrom", &PrefabGrid::itemsToPickFrom)
            .Field("gridX", &PrefabGrid::gridX)
            .Range(INT32_MIN, kMaxGridSide)
            .Field("gridZ", &PrefabGrid::gridZ)
            .Range(INT32_MIN, kMaxGridSide)
            .Field("gridSpacingOffset", &PrefabGrid::gridSpacingOffset)
            .Field("gridOrigin", &PrefabGrid::gridOrigin);
    }

protected:
    /// Places a random candidate; nothing when there are none.
    void PickAndSpawn(engine::Vec3 positionToSpawn, engine::Quat rotationToSpawn);
    /// Cell (i, j) from `origin`: x grows with i, z with j.
    engine::Vec3 Cell(engine::Vec3 origin, int32_t i, int32_t j) const {
        return {origin.x + static_cast<float>(i) * gridSpacingOffset, origin.y,
                origin.z + static_cast<float>(j) * gridSpacingOffset};
    }
};

/// At scene start, fills a gridX × gridZ grid of cells from the world position `gridOrigin` with
/// random candidates, unrotated.
class SpawnPrefabGrid : public PrefabGrid {
public:
    static void Describe(engine::Schema<SpawnPrefabGrid>& schema) { DescribeGrid(schema); }

protected:
    void Started() override { SpawnGrid(); }

private:
    void SpawnGrid();
};

/// The same grid starting at the spawner's own position, each cell jittered by up to
/// `positionRandomization` along x, y and z. `gridOrigin` is not read.
class SpawnGridWithRandomizedPosition : public PrefabGrid {
public:
    engine::Vec3 positionRandomization;

    static void Describe(engine::Schema<SpawnGridWithRandomizedPosition>& schema) {
        DescribeGrid(schema);
        schema.Field("positionRandomization", &SpawnGridWithRandomizedPosition::positionRandomization);
    }

protected:
    void Started() override { SpawnGrid(); }

private:
    void SpawnGrid();
    engine::Vec3 RandomizedPosition(engine::Vec3 position) const;
};

}  // namespace game
