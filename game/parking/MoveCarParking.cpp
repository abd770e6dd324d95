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
        .Field("otherEndPartNum", &MoveCarParking::otherEndPartNum)
        .Field("currentWaypoint", &MoveCarParking::currentWaypoint)
        .Check(&MoveCarParking::CheckSlot)
        // After the drag behaviours and lane sensors, which switch the drive off at scene start:
        // the first start then comes with the hand-over.
        .StartOrder(1);
}

std::optional<engine::ContentFault> MoveCarParking::CheckSlot(const MoveCarParking& drive) {
    // Slots 0 and 1 are the named paths, filled at the first start; any other must be listed.
    size_t slots = std::max<size_t>(drive.waypoints.size(), 2);
    auto names = [slots](int32_t slot) { return slot >= 0 && static_cast<size_t>(slot) < slots; };
    std::string range = " (0 to " + std::to_string(slots - 1) + ")";
    if (!names(drive.partNum)) return engine::ContentFault{"partNum", "names no slot of waypoints" + range};
    if (drive.otherEndPartNum != -1 && !names(drive.otherEndPartNum))
        return engine::ContentFault{"otherEndPartNum",
                                    "names no slot of waypoints" + range + " and is not -1"};
    return std::nullopt;
}

void MoveCarParking::Started() {
    // Fewer than two slots is malformed content: the truck then never finds a path.
    if (waypoints.size() < 2) return;
    waypoints[0] = Find("WaypointsCar_0");
    waypoints[1] = Find("WaypointsCar_1");
    path = Path();
    if (!path) return;
    currentWaypoint = path->GetNextWaypoint(currentWaypoint.Get());
    if (!currentWaypoint) return;
    // A truck open at both ends is drawn the same from either end: leaving backwards, it turns
    // round on the spot instead of sweeping round through the lanes beside it.
    engine::Vec3 ahead = currentWaypoint->transform.Position() - GetTransform().Position();
    if (otherEndPartNum != -1 && ahead.Dot(GetTransform().Forward()) < 0)
        GetTransform().SetRotation(engine::Quat::AngleAxis(180, engine::Vec3::Up()) *
                                   GetTransform().Rotation());
    TurnToward(currentWaypoint->transform.Position(), FrameTime());
}

Waypoints* MoveCarParking::PathIn(int32_t slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= waypoints.size()) return nullptr;
    engine::SceneObject* object = waypoints[static_cast<size_t>(slot)].Get();
    return object ? object->GetComponent<Waypoints>() : nullptr;
}

Waypoints* MoveCarParking::Path() const {
    Waypoints* own = PathIn(partNum);
    Waypoints* other = otherEndPartNum == partNum ? nullptr : PathIn(otherEndPartNum);
    if (!other || other->Object().Children().empty()) return own;
    if (!own || own->Object().Children().empty()) return other;
    // Handed over in the exit lane at one end of its lane: the path out of that end starts there.
    engine::Vec3 at = GetTransform().Position();
    auto reach = [&](Waypoints* out) {
        return (out->Object().Children().front()->transform.Position() - at).Length();
    };
    return reach(other) < reach(own) ? other : own;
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
