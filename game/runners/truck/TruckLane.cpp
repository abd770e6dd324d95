#include "game/runners/truck/TruckLane.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/math/Quat.h"

namespace game {

namespace {
void LockToLane(engine::Transform& truck) {
    engine::Vec3 p = truck.Position();
    truck.SetPosition({0, p.y, p.z});
    // Looking along its own forward with world up as up keeps pitch and heading, drops roll.
    truck.SetRotation(engine::Quat::LookRotation(truck.Forward()));
}
}  // namespace

float KeepOnLane(engine::Transform& truck) {
    // The second test reads the position again, after any correction by the first.
    if (truck.Position().x < 0) LockToLane(truck);
    if (truck.Position().x > 0) LockToLane(truck);
    return truck.EulerAngles().y;
}

void LogHeading(float heading) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, heading).ptr;
    engine::LogDebug(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

}  // namespace game
