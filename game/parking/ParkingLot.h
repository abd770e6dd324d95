#pragma once

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// What a parking level template tells the scene about itself: the ground it covers, centred on
/// the world origin, and its par, the fewest drags that empty it (both written by the level tool).
class ParkingLot : public engine::Behaviour {
public:
    /// Width (world x) and depth (world z) of the walls, lanes and gates, which must stay on screen.
    engine::Vec2 lotSize{6, 8};
    int32_t par = 0;

    static void Describe(engine::Schema<ParkingLot>& schema) {
        schema.Field("lotSize", &ParkingLot::lotSize).Field("par", &ParkingLot::par);
    }
};

}  // namespace game
