#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// What a parking level template tells the scene about itself: the ground it covers, centred on
/// the world origin, and its par, the fewest drags that empty it (both written by the level tool).
/// A level is refused at load when it has no truck, or a truck reaches past the lot or into
/// another truck: such a lot cannot be played fairly.
class ParkingLot : public engine::Behaviour {
public:
    /// Width (world x) and depth (world z) of the walls, lanes and gates, which must stay on screen.
    engine::Vec2 lotSize{6, 8};
    int32_t par = 0;

    static void Describe(engine::Schema<ParkingLot>& schema) {
        schema.Field("lotSize", &ParkingLot::lotSize)
            .Range(engine::kSizeRange)
            .Field("par", &ParkingLot::par)
            .Range(0, std::numeric_limits<int32_t>::max())
            .Check(&ParkingLot::CheckTrucks);
    }

private:
    static std::optional<engine::ContentFault> CheckTrucks(const ParkingLot& lot);
};

}  // namespace game
