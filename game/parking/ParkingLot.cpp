/*
 * Turns a parking level's scene objects into the grid and state the solver works on, and tests the
 * placed trucks for faults. Grid() copies the stored cells while StateNow() reads the trucks' live
 * positions; both follow the order of `truckCells`, so an index means the same truck in each.
 * CheckTrucks() works apart from those cells: it finds trucks by their tag, flattens their boxes
 * to rectangles on the ground and looks for one past the edge or over another.
 */
#include "game/parking/ParkingLot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace game {
namespace {

// Trucks may touch the lot's edge and each other; less than this is rounding in the level files.
constexpr float kTolerance = 1e-3f;

using Footprint = std::array<engine::Vec2, 4>;  // corners on the ground in the lot's axes, in turn

// Goes on below a tagged object too, so a tagged one nested inside it is listed as well, after its
// parent.
void CollectTrucks(const engine::SceneObject& object, std::vector<const engine::SceneObject*>& trucks) {
    for (const engine::SceneObject* child : object.Children()) {
        if (child->HasTag("Truck")) trucks.push_back(child);
        CollectTrucks(*child, trucks);
    }
}

// What the truck's solid box covers on the ground, in the axes of `lot`; its origin alone when it
// has no box.
Footprint FootprintOf(const engine::SceneObject& truck, const engine::SceneObject& lot) {
    engine::Vec3 center, half;
    // The first solid box found ends the search: a second one on the same truck does not count.
    for (const auto& component : truck.Components())
        if (auto* box = dynamic_cast<const engine::BoxCollider*>(component.get()); box && !box->IsTrigger()) {
            center = box->Center();
            half = box->Size() * 0.5f;
            break;
        }
    Footprint corners;
    // The signs go round the rectangle, so neighbouring entries share an edge; Overlap() relies on
    // this when it takes corners 0 to 1 and 1 to 2 as the two edge directions.
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (size_t i = 0; i < 4; ++i) {
        engine::Vec3 local = center + engine::Vec3{signs[i][0] * half.x, 0, signs[i][1] * half.z};
        engine::Vec3 onLot = lot.transform.InverseTransformPoint(truck.transform.TransformPoint(local));
        corners[i] = {onLot.x, onLot.z};
    }
    return corners;
}

bool OffTheLot(const Footprint& truck, engine::Vec2 lotSize) {
    return std::any_of(truck.begin(), truck.end(), [&](engine::Vec2 corner) {
        // The y of a corner holds the lot's z. On a 6 x 8 lot, corners may reach 3.001 in x and
        // 4.001 in z.
        return std::fabs(corner.x) > lotSize.x / 2 + kTolerance ||
               std::fabs(corner.y) > lotSize.y / 2 + kTolerance;
    });
}

// Separating axes: two rectangles overlap unless some edge direction of either parts them.
bool Overlap(const Footprint& a, const Footprint& b) {
    for (const Footprint* shape : {&a, &b})
        for (size_t i = 0; i < 2; ++i) {
            engine::Vec2 edge = (*shape)[i + 1] - (*shape)[i];
            engine::Vec2 axis{-edge.y, edge.x};
            float length = std::sqrt(axis.x * axis.x + axis.y * axis.y);
            // An edge without length has no direction, and would make the projection divide by
            // zero.
            if (length < 1e-6f) continue;
            auto project = [&](const Footprint& corners) {
                float low = INFINITY, high = -INFINITY;
                for (engine::Vec2 corner : corners) {
                    // Dividing by the length keeps the projection in the lot's units, so the
                    // tolerance means the same distance for short and long edges.
                    float along = (corner.x * axis.x + corner.y * axis.y) / length;
                    low = std::min(low, along);
                    high = std::max(high, along);
                }
                return std::pair{low, high};
            };
            auto [lowA, highA] = project(a);
            auto [lowB, highB] = project(b);
            // Spans that merely touch count as parted: -1 to 1 against 0.9995 to 3 passes, since 1
            // is below 0.9995 + 0.001. One such axis is enough to rule out an overlap.
            if (highA <= lowB + kTolerance || highB <= lowA + kTolerance) return false;
        }
    return true;
}

std::string Size(engine::Vec2 size) {
    std::ostringstream text;
    text << size.x << " x " << size.y;
    return text.str();
}

}  // namespace

void ParkingLot::Describe(engine::Schema<ParkingLot>& schema) {
    schema.Field("lotSize", &ParkingLot::lotSize)
        .Range(engine::kSizeRange)
        .Field("par", &ParkingLot::par)
        .Range(0, std::numeric_limits<int32_t>::max())
        .Field("cols", &ParkingLot::cols)
        .Field("rows", &ParkingLot::rows)
        .Field("barriers", &ParkingLot::barriers)
        .Field("trucks", &ParkingLot::trucks)
        .Field("truckCells", &ParkingLot::truckCells)
        .Check(&ParkingLot::CheckTrucks);
}

LotGrid ParkingLot::Grid() const {
    LotGrid grid{cols, rows, {}, {}};
    // Any axis other than "x" is taken as a column truck.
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
        // A truck without a usable reference still gets an entry, as gone, so the state keeps one
        // entry for each of `truckCells`.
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
        // With span 6 and length 2, a middle at 0.9 gives 0.9 + 2 = 2.9, so offset 3; the range is
        // 0 to 4, and a truck slightly past the end is held at 4. The inner max keeps the upper
        // bound from falling below 0 when a truck is longer than its lane.
        state.push_back(static_cast<int8_t>(std::clamp<long>(offset, 0, std::max(0, span - cells.length))));
    }
    return state;
}

std::optional<engine::ContentFault> ParkingLot::CheckTrucks(const ParkingLot& lot) {
    const engine::SceneObject& object = lot.Object();
    std::vector<const engine::SceneObject*> tagged;
    CollectTrucks(object, tagged);
    if (tagged.empty())
        return engine::ContentFault{"children", "a lot needs at least one object tagged \"Truck\"", &object};
    std::vector<Footprint> footprints;
    for (const engine::SceneObject* truck : tagged) {
        footprints.push_back(FootprintOf(*truck, object));
        if (OffTheLot(footprints.back(), lot.lotSize))
            return engine::ContentFault{"position",
                                        "the truck reaches past the lot (" + Size(lot.lotSize) + ")", truck};
        // Each truck is compared only with those before it, so a pair is tested once; `footprints`
        // and `tagged` share their indices.
        for (size_t other = 0; other + 1 < footprints.size(); ++other)
            if (Overlap(footprints[other], footprints.back()))
                return engine::ContentFault{"position", "the truck overlaps '" + tagged[other]->Path() + "'",
                                            truck};
    }
    return std::nullopt;
}

}  // namespace game
