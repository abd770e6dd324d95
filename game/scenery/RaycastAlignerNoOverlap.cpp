/*
 * Finds the ground below, tests a box there for colliders and places a candidate only when none is
 * found. The test and the spawn share one point and rotation, so the box is tilted like the object
 * placed.
 */
#include "game/scenery/RaycastAlignerNoOverlap.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/scenery/GroundProbe.h"
#include "game/scenery/RandomIndex.h"

namespace game {

void RaycastAlignerNoOverlap::PositionRaycast() {
    GroundSpot spot;
    if (!ProbeGround(GetScene(), GetTransform().Position(), raycastDistance, spot)) return;
    // One slot is enough, since a single collider already cancels the spawn.
    engine::Collider* found[1] = {nullptr};
    engine::Vec3 half = engine::Vec3::One() * overlapTestBoxSize;
    int count =
        engine::Physics::OverlapBox(GetScene(), spot.point, half, found, spot.rotation, spawnedObjectLayer);
    engine::LogDebug("number of colliders found " + std::to_string(count));
    if (count > 0) {
        engine::LogDebug("name of collider 0 found " + found[0]->Object().Name());
        return;
    }
    engine::LogDebug("spawned robot");
    Pick(spot.point, spot.rotation);
}

void RaycastAlignerNoOverlap::Pick(engine::Vec3 positionToSpawn, engine::Quat rotationToSpawn) {
    if (itemsToPickFrom.empty()) return;
    const engine::Template* item = itemsToPickFrom[RandomIndex(itemsToPickFrom.size())];
    // A null entry can be picked: it uses up the draw and places nothing.
    if (item) Instantiate(*item, positionToSpawn, rotationToSpawn);
}

}  // namespace game
