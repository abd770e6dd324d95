#include "game/parking/ParkingLot.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"

namespace game {

void ParkingLot::Describe(engine::Schema<ParkingLot>& schema) {
    schema.Field("lotSize", &ParkingLot::lotSize)
        .Field("par", &ParkingLot::par)
        .Field("cols", &ParkingLot::cols)
        .Field("rows", &ParkingLot::rows)
        .Field("barriers", &ParkingLot::barriers)
        .Field("trucks", &ParkingLot::trucks)
        .Field("truckCells", &ParkingLot::truckCells);
}

LotGrid ParkingLot::Grid() const {
    LotGrid grid{cols, rows, {}, {}};
    for (const LotTruckCells& cells : truckCells)
        grid.trucks.push_back({cells.axis == "x", cells.length, cells.exit, cells.lane});
    for (engine::Vec2 cell : barriers)
        grid.barriers.emplace_back(static_cast<int>(std::lround(cell.x)),
                                   static_cast<int>(std::lround(cell.y)));
    return grid;
}

LotState ParkingLot::StateNow() const {
    LotState state;
    for (size_t i = 0; i < truckCells.size(); ++i) {
        engine::SceneObject* truck = i < trucks.size() ? trucks[i].Get() : nullptr;
        auto* body = truck ? truck->GetComponent<engine::Rigidbody>() : nullptr;
        if (!truck || (body && body->IsKinematic())) {
            state.push_back(LotSolver::kGone);
            continue;
        }
        const LotTruckCells& cells = truckCells[i];
        bool alongX = cells.axis == "x";
        int span = alongX ? cols : rows;
        engine::Vec3 at = truck->transform.Position() - GetTransform().Position();
        float middle = alongX ? at.x : at.z;
        // The middle of a truck at offset s lies at s + (length - span) / 2 from the lot's centre.
        long offset = std::lround(middle - static_cast<float>(cells.length - span) / 2);
        state.push_back(static_cast<int8_t>(std::clamp<long>(offset, 0, std::max(0, span - cells.length))));
    }
    return state;
}

}  // namespace game
