/*
 * Casts a ray along −y and overwrites `spot` only on a hit; after a miss the caller's `spot` is
 * left as it was.
 */
#include "game/scenery/GroundProbe.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

bool ProbeGround(engine::Scene& scene, engine::Vec3 origin, float distance, GroundSpot& spot) {
    engine::RayHit hit;
    if (!engine::Physics::Raycast(scene, {origin, {0, -1, 0}}, hit, distance)) return false;
    spot = {hit.point, engine::Quat::Between(engine::Vec3::Up(), hit.normal)};
    return true;
}

}  // namespace game
