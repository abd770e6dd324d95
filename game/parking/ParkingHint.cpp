/*
 * Shows the next drag: solves the lot from its present state and lays an arrow from the truck to
 * move toward the end of its lane. ShowHint stores the truck, the direction and the starting
 * position; Frame then watches that truck and hides the arrow once it has moved or left. A
 * hintTruck of -1 means no hint is up.
 */
#include "game/parking/ParkingHint.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/parking/LevelGeneratorGame9ParkingJam.h"
#include "game/parking/ParkingLot.h"
#include "game/shell/UiRefs.h"

namespace game {
namespace {

// The hint is done once its truck has slid half a cell or left.
constexpr float kMoved = 0.5f;
// Where the finger should end: this far inside the lot's ground at the end of the lane.
constexpr float kFingerInset = 0.6f;
constexpr float kArrowHeight = 1.2f;
constexpr float kHeadLength = 0.5f;

ParkingLot* LotOf(const engine::Ref<LevelGeneratorGame9ParkingJam>& generator) {
    engine::SceneObject* level = generator ? generator->newlevelCar.Get() : nullptr;
    return level ? level->GetComponent<ParkingLot>() : nullptr;
}

}  // namespace

void ParkingHint::Describe(engine::Schema<ParkingHint>& schema) {
    schema.Field("levelGenerator", &ParkingHint::levelGenerator)
        .Field("arrow", &ParkingHint::arrow)
        .Field("hintTruck", &ParkingHint::hintTruck)
        .Field("hintToward", &ParkingHint::hintToward)
        .Operation("ShowHint", &ParkingHint::ShowHint);
}

void ParkingHint::Started() {
    Hide();
}

// Solves afresh on each call, so a new call replaces the hint with one for the lot as it now
// stands. An empty plan means every truck has left.
void ParkingHint::ShowHint() {
    ParkingLot* lot = LotOf(levelGenerator);
    if (!lot) return;
    LotSolver solver(lot->Grid());
    LotState state = lot->StateNow();
    auto plan = solver.Solve(state);
    if (!plan) engine::Log("ParkingHint: no plan from the lot as it stands");
    if (!plan || plan->empty()) return Hide();
    const LotMove& move = plan->front();
    // The plan numbers trucks in grid order, so lot->trucks and lot->truckCells must keep that
    // same order.
    auto index = static_cast<size_t>(move.truck);
    engine::SceneObject* truck = index < lot->trucks.size() ? lot->trucks[index].Get() : nullptr;
    if (!truck) return Hide();
    hintTruck = move.truck;
    hintToward = move.toward;
    hintFrom = truck->transform.Position();
    // The finger goes to the end of the lane it is dragged toward: across the centre line when
    // that end lies on the other side of it.
    bool alongX = lot->truckCells[index].axis == "x";
    // With a lotSize.x of 6, reach is 6 / 2 - 0.6 = 2.4, so a drag toward -1 ends at centre.x -
    // 2.4.
    float reach = (alongX ? lot->lotSize.x : lot->lotSize.y) / 2 - kFingerInset;
    engine::Vec3 centre = lot->GetTransform().Position();
    float end = static_cast<float>(move.toward) * reach;
    engine::Vec3 to = alongX ? engine::Vec3{centre.x + end, hintFrom.y, hintFrom.z}
                             : engine::Vec3{hintFrom.x, hintFrom.y, centre.z + end};
    DrawArrow(hintFrom, to);
}

void ParkingHint::Frame() {
    if (hintTruck < 0) return;
    ParkingLot* lot = LotOf(levelGenerator);
    engine::SceneObject* truck = lot && static_cast<size_t>(hintTruck) < lot->trucks.size()
                                     ? lot->trucks[static_cast<size_t>(hintTruck)].Get()
                                     : nullptr;
    auto* body = truck ? truck->GetComponent<engine::Rigidbody>() : nullptr;
    // A truck that is gone or has turned kinematic ends the hint at once, without the half cell of
    // travel.
    if (!truck || (body && body->IsKinematic()) ||
        (truck->transform.Position() - hintFrom).Length() >= kMoved)
        Hide();
}

void ParkingHint::Hide() {
    hintTruck = -1;
    hintToward = 0;
    SetShown(arrow, false);
}

void ParkingHint::DrawArrow(engine::Vec3 from, engine::Vec3 to) {
    if (!arrow) return;
    from.y = to.y = kArrowHeight;
    engine::Vec3 way = to - from;
    float length = way.Length();
    arrow->transform.SetPosition(from);
    // A near-zero way has no usable direction, so the arrow keeps its former rotation.
    if (length > 1e-3f) arrow->transform.SetRotation(engine::Quat::LookRotation(way * (1 / length)));
    if (engine::SceneObject* shaft = arrow->FindDescendant("Shaft")) {
        engine::Vec3 scale = shaft->transform.LocalScale();
        // For a length of 3 the shaft gets scale 2.5 and centre 1.25, and the head sits at 2.75.
        // The 0.1 floor keeps the scale above zero on short arrows.
        shaft->transform.SetLocalScale({scale.x, scale.y, std::max(0.1f, length - kHeadLength)});
        shaft->transform.SetLocalPosition({0, 0, (length - kHeadLength) / 2});
    }
    if (engine::SceneObject* head = arrow->FindDescendant("Head"))
        head->transform.SetLocalPosition({0, 0, length - kHeadLength / 2});
    SetShown(arrow, true);
}

}  // namespace game
