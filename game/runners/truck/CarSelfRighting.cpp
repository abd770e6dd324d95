/*
 * Applies the lane lock, then tests the heading read afterwards; the log gets the value from
 * before any respawn.
 */
#include "game/runners/truck/CarSelfRighting.h"

#include "game/runners/truck/TruckLane.h"

namespace game {

void CarSelfRighting::Frame() {
    float heading = KeepOnLane(GetTransform());
    if (heading > kFlippedHeading)
        if (TouchHoldAccelerate* truck = tha.Get()) truck->RespawnHere();
    LogHeading(heading);
}

}  // namespace game
