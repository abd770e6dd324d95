#include "game/parking/MoveCarParking.h"

#include <algorithm>
#include <string>

#include "engine/math/Quat.h"
#include "game/parking/Waypoints.h"

namespace game {

void MoveCarParking::Describe(engine::Schema<MoveCarParking>& schema) {
    schema.Field("waypoints", &MoveCarParking::waypoints)
        .Field("moveSpeedCat", &MoveCarParking::moveSpeedCat)
        .Field("speedRotationCat", &MoveCarParking::speedRotationCat)
        .Field("distanceThreshold", &MoveCarParking::distanceThreshold)
        .Field("partNum", &MoveCarParking::partNum)
        .Field("currentWaypoint", &MoveCarParking::currentWaypoint)
        .Check(&MoveCarParking::CheckSlot)
        // After the drag behaviours and lane sensors, which switch the drive off at scene start:
        // the first start then comes with the hand-over.
        .StartOrder(1);
}

std::optional<engine::ContentFault> MoveCarParking::CheckSlot(const MoveCarParking& drive) {
    // Slots 0 and 1 are the named paths, filled at the first start; any other must be listed.
    size_t slots = std::max<size_t>(drive.waypoints.size(), 2);
    if (drive.partNum >= 0 && static_cast<size_t>(drive.partNum) < slots) return std::nullopt;
    return engine::ContentFault{"partNum",
                                "names no slot of waypoints (0 to " + std::to_string(slots - 1) + ")"};
}

void MoveCarParking::Started() {
    // Fewer than two slots is malformed content: the truck then never finds a path.
    if (waypoints.size() < 2) return;
    waypoints[0] = Find("WaypointsCar_0");
    waypoints[1] = Find("WaypointsCar_1");
    path = Path();
    if (!path) return;
    currentWaypoint = path->GetNextWaypoint(currentWaypoint.Get());
    if (currentWaypoint) TurnToward(currentWaypoint->transform.Position(), FrameTime());
}

Waypoints* MoveCarParking::Path() const {
    if (partNum < 0 || static_cast<size_t>(partNum) >= waypoints.size()) return nullptr;
    engine::SceneObject* slot = waypoints[static_cast<size_t>(partNum)].Get();
    return slot ? slot->GetComponent<Waypoints>() : nullptr;
}

void MoveCarParking::PhysicsStep() {
    if (!path || !currentWaypoint) return;
    float dt = PhysicsStepTime();
    engine::Vec3 target = currentWaypoint->transform.Position();
    engine::Vec3 position = GetTransform().Position();
    engine::Vec3 toTarget = target - position;
    float reach = moveSpeedCat * dt;
    float remaining = toTarget.Length();
    position = remaining <= reach ? target : position + toTarget * (reach / remaining);
    GetTransform().SetPosition(position);
    TurnToward(target, dt);

    if ((target - position).Length() < distanceThreshold) {
        currentWaypoint = path->GetNextWaypoint(currentWaypoint.Get());
        // The counters are shared by every path: the stop test holds only for the path whose
        // scene start ran last, and for the others whose length happens to match it.
        if (Waypoints::countWaypoint == Waypoints::indexWaypoint + 1) moveSpeedCat = 0;
    }
}

void MoveCarParking::TurnToward(engine::Vec3 target, float seconds) {
    // Standing on the waypoint gives a zero direction, and so a turn toward no rotation.
    engine::Quat look = engine::Quat::LookRotation(target - GetTransform().Position());
    float fraction = std::clamp(speedRotationCat * seconds, 0.0f, 1.0f);
    GetTransform().SetRotation(engine::Quat::Lerp(GetTransform().Rotation(), look, fraction));
}

}  // namespace game
