#include "game/parking/Waypoints.h"

#include <algorithm>

namespace game {

void Waypoints::Describe(engine::Schema<Waypoints>& schema) {
    schema.Field("waypointSize", &Waypoints::waypointSize);
}

void Waypoints::Started() {
    countWaypoint = static_cast<int32_t>(Object().Children().size());
}

engine::SceneObject* Waypoints::GetNextWaypoint(const engine::SceneObject* currenWaypoint) const {
    const auto& children = Object().Children();
    if (children.empty()) return nullptr;
    if (!currenWaypoint) return children.front();
    // The index is taken among the waypoint's own siblings, which are this path's children
    // whenever the truck stays on one path.
    int32_t index = SiblingIndex(*currenWaypoint);
    indexWaypoint = index;
    return index >= 0 && static_cast<size_t>(index) + 1 < children.size()
               ? children[static_cast<size_t>(index) + 1]
               : children.front();
}

int32_t Waypoints::SiblingIndex(const engine::SceneObject& waypoint) {
    const engine::SceneObject* parent = waypoint.Parent();
    if (!parent) return 0;
    const auto& siblings = parent->Children();
    return static_cast<int32_t>(std::find(siblings.begin(), siblings.end(), &waypoint) - siblings.begin());
}

}  // namespace game
