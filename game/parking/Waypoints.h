#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// An exit path: its children, in child order, are the waypoints a handed-over truck drives to.
/// The two counters are shared by every path and truck of the process; the trucks' stop test reads
/// them (see MoveCarParking).
class Waypoints : public engine::Behaviour {
public:
    /// Radius of the editor-only waypoint markers.
    float waypointSize = 1;
    /// Child index of the waypoint most recently reached, by any truck on any path.
    static inline int32_t indexWaypoint = 0;
    /// Children of the path whose scene start ran last.
    static inline int32_t countWaypoint = 0;

    static void Describe(engine::Schema<Waypoints>& schema);

    /// The waypoint after `currenWaypoint` (the first one after the last), or the first one for
    /// none; null for a path without children. Records the index reached in `indexWaypoint`.
    engine::SceneObject* GetNextWaypoint(const engine::SceneObject* currenWaypoint) const;

protected:
    void Started() override;

private:
    static int32_t SiblingIndex(const engine::SceneObject& waypoint);
};

}  // namespace game
