#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

class Waypoints;

/// A parking truck's exit drive. Switched off while the truck is parked and on at the hand-over;
/// from then on it drives in a straight line to each waypoint of its path in turn, turning toward
/// it, and stops on the waypoint whose index is the last of the path that started last.
class MoveCarParking : public engine::Behaviour {
public:
    /// The paths; slots 0 and 1 become "WaypointsCar_0" and "WaypointsCar_1" at the first start.
    std::vector<engine::Ref<engine::SceneObject>> waypoints;
    /// World units per second; 0 once the truck has arrived.
    float moveSpeedCat = 10;
    /// Fraction of the remaining turn per second.
    float speedRotationCat = 10;
    float distanceThreshold = 0.1f;
    /// Which slot of `waypoints` is this truck's path.
    int32_t partNum = 0;
    /// A truck that may leave by either end of its lane: the slot of the path out of its other
    /// end, taken instead when its first waypoint is the nearer at the hand-over; -1 for none.
    int32_t otherEndPartNum = -1;
    engine::Ref<engine::SceneObject> currentWaypoint;

    static void Describe(engine::Schema<MoveCarParking>& schema);

protected:
    void Started() override;
    void PhysicsStep() override;

private:
    static std::optional<engine::ContentFault> CheckSlot(const MoveCarParking& drive);
    Waypoints* PathIn(int32_t slot) const;
    /// The path of `partNum`, or of `otherEndPartNum` when that one starts nearer the truck.
    Waypoints* Path() const;
    void TurnToward(engine::Vec3 target, float seconds);

    engine::Ref<Waypoints> path;
};

}  // namespace game
