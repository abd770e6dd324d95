/*
 * Places the one template at the ground spot that the probe fills in; without ground or a template
 * nothing spawns.
 */
#include "game/scenery/RaycastItemAligner.h"

#include "game/scenery/GroundProbe.h"

namespace game {

void RaycastItemAligner::PositionRaycast() {
    GroundSpot spot;
    if (!ProbeGround(GetScene(), GetTransform().Position(), raycastDistance, spot)) return;
    if (objectToSpawn) Instantiate(*objectToSpawn, spot.point, spot.rotation);
}

}  // namespace game
