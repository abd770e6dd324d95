#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The Game 3 truck's behaviours.
void RegisterTruckTypes(engine::Registry& registry);

}  // namespace game
