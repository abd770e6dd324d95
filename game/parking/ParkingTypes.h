#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the parking jam puzzle (Game 9): level, run manager, tutorial, drags, lane sensors,
/// finish gates, exit drive and the lot's camera and score.
void RegisterParkingTypes(engine::Registry& registry);

}  // namespace game
