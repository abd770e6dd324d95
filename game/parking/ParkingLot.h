#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "game/parking/LotSolver.h"

namespace game {

/// A truck of the lot as its cells see it (the level tool writes one per truck).
struct LotTruckCells {
    std::string axis = "x";  ///< "x": slides along a row; "z": along a column
    int32_t length = 2;
    int32_t exit = 1;  ///< the end of its lane it leaves by, +1 or -1; 0: either end
    int32_t lane = 0;  ///< its row (x trucks) or column (z trucks)

    static void Describe(engine::RecordSchema<LotTruckCells>& schema) {
        schema.Field("axis", &LotTruckCells::axis)
            .Field("length", &LotTruckCells::length)
            .Field("exit", &LotTruckCells::exit)
            .Field("lane", &LotTruckCells::lane);
    }
};

/// What a parking level template tells the scene about itself (all written by the level tool):
/// the ground it covers, centred on the world origin; its par, the fewest drags that empty it; and
/// its grid of whole cells, with the trucks and bollards on it, for the solver behind the hint.
/// A level is refused at load when it has no truck, or a truck reaches past the lot or into
/// another truck: such a lot cannot be played fairly.
class ParkingLot : public engine::Behaviour {
public:
    /// Width (world x) and depth (world z) of the walls, lanes and gates, which must stay on screen.
    engine::Vec2 lotSize{6, 8};
    int32_t par = 0;
    int32_t cols = 0;
    int32_t rows = 0;
    /// Cells (column, row) that hold a bollard.
    std::vector<engine::Vec2> barriers;
    /// The trucks, in the order of `truckCells`.
    std::vector<engine::Ref<engine::SceneObject>> trucks;
    std::vector<LotTruckCells> truckCells;

    static void Describe(engine::Schema<ParkingLot>& schema);

    LotGrid Grid() const;
    /// The lot as it stands: each parked truck snapped to its nearest cells, a truck on its way
    /// out (or gone) as gone.
    LotState StateNow() const;

private:
    static std::optional<engine::ContentFault> CheckTrucks(const ParkingLot& lot);
};

}  // namespace game
